/*
 * Substitutes text in one pass from left to right, so inserted text is never searched again.
 */
#include "platform/base/format.h"

namespace platform {

std::string formatIndexed(std::string_view pattern, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{') {
      size_t close = pattern.find('}', i + 1);
      // Requires at least one character between the braces, so "{}" is copied literally.
      if (close != std::string_view::npos && close > i + 1) {
        size_t index = 0;
        bool digits = true;
        for (size_t k = i + 1; k < close; ++k) {
          if (pattern[k] < '0' || pattern[k] > '9') {
            digits = false;
            break;
          }
          index = index * 10 + static_cast<size_t>(pattern[k] - '0');
        }
        // With two arguments "{1}" is replaced, while "{2}" and "{x}" fall through and are copied
        // character by character.
        if (digits && index < args.size()) {
          out += args[index];
          i = close;
          continue;
        }
      }
    }
    out += pattern[i];
  }
  return out;
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
  if (from.empty()) return text;
  // The search resumes behind the inserted text; otherwise replacing "a" with "aa" would never
  // end.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace platform
