/*
 * Turns marked-up text into a list of spans with one style each. The parser walks the decoded
 * characters, gathers text in current and flushes it as a span when a tag changes the style.
 */
#include "platform/view/rich_text.h"

#include <cstdlib>

#include "platform/view/utf8.h"

namespace platform {
namespace {

bool parseHexColor(std::u32string_view digits, Color& out) {
  if (digits.size() != 6 && digits.size() != 8) return false;
  std::uint32_t value = 0;
  for (char32_t c : digits) {
    int digit;
    if (c >= '0' && c <= '9') digit = int(c - '0');
    else if (c >= 'a' && c <= 'f') digit = int(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F') digit = int(c - 'A' + 10);
    else return false;
    value = value * 16 + std::uint32_t(digit);
  }
  // Eight digits carry alpha last: FF000080 becomes colour FF0000 with alpha 128.
  if (digits.size() == 6) out = Color::hex(value);
  else out = Color::hex(value >> 8, std::uint8_t(value & 0xFF));
  return true;
}

}  // namespace

std::vector<TextSpan> plainSpans(std::string_view text, Color color, bool bold) {
  return {TextSpan{utf8::decode(text), color, bold}};
}

std::vector<TextSpan> parseRichText(std::string_view text, Color color, bool bold) {
  const std::u32string all = utf8::decode(text);
  std::vector<TextSpan> spans;
  // The base colour stays at the bottom of the stack; a closing tag without an opening one is kept
  // as text.
  std::vector<Color> colors{color};
  int boldDepth = bold ? 1 : 0;
  std::u32string current;
  // Has to run before a style change, as the span takes the style in force now; empty text makes
  // no span.
  auto flush = [&] {
    if (!current.empty()) spans.push_back({current, colors.back(), boldDepth > 0});
    current.clear();
  };
  std::size_t i = 0;
  while (i < all.size()) {
    if (all[i] == U'<') {
      const std::size_t close = all.find(U'>', i);
      if (close != std::u32string::npos) {
        const std::u32string_view tag = std::u32string_view(all).substr(i + 1, close - i - 1);
        Color parsed;
        bool known = true;
        if (tag == U"b") {
          flush();
          ++boldDepth;
        } else if (tag == U"/b" && boldDepth > (bold ? 1 : 0)) {
          flush();
          --boldDepth;
        } else if (tag.starts_with(U"color=#") && parseHexColor(tag.substr(7), parsed)) {
          flush();
          colors.push_back(parsed);
        } else if (tag == U"/color" && colors.size() > 1) {
          flush();
          colors.pop_back();
        } else {
          known = false;
        }
        if (known) {
          i = close + 1;
          continue;
        }
      }
    }
    // For an unknown or unclosed tag only the opening bracket becomes text here, so a valid tag
    // further inside it still counts.
    current.push_back(all[i++]);
  }
  flush();
  return spans;
}

}  // namespace platform
