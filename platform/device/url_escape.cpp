/*
 * Converts text to and from percent-escaped form and strips or checks text meant for links. The
 * two public escapers share one loop and differ only in how they write a space. Everything works
 * on single bytes, so a UTF-8 character is escaped as its separate bytes. No function keeps state
 * between calls.
 */
#include "platform/device/url_escape.h"

#include <algorithm>

namespace platform::device {
namespace {

// The ranges are spelled out because isalnum depends on the C locale.
bool unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

std::string escape(std::string_view text, bool spaceAsPlus) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // The worst case, in which every byte becomes a three-character escape.
  out.reserve(text.size() * 3);
  for (char ch : text) {
    // Made unsigned first: a negative char shifted right would give an index outside kHex.
    const auto c = static_cast<unsigned char>(ch);
    if (unreserved(c)) {
      out += ch;
    } else if (c == ' ' && spaceAsPlus) {
      out += '+';
    } else {
      out += '%';
      // High nibble first: "&" is 0x26 and comes out as "%26".
      out += kHex[c >> 4];
      out += kHex[c & 0xf];
    }
  }
  return out;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string escapeComponent(std::string_view text) { return escape(text, false); }

std::string escapeForm(std::string_view text) { return escape(text, true); }

std::string withoutControlCharacters(std::string_view text) {
  std::string out;
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0x20 && c != 0x7f) out += ch;
  }
  return out;
}

std::string unescape(std::string_view text, bool plusIsSpace) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both digits must lie inside the text and be hexadecimal; otherwise the "%" is copied as it
    // stands, as in "%4" at the end or "%zz".
    if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
      // Skips the two digits, so a decoded character is not looked at again: "%2B" stays "+" even
      // when plusIsSpace is set.
      i += 2;
    } else if (text[i] == '+' && plusIsSpace) {
      out += ' ';
    } else {
      out += text[i];
    }
  }
  return out;
}

bool isMailRecipient(std::string_view address) {
  const std::size_t at = address.find('@');
  if (at == std::string_view::npos || at == 0 || at + 1 == address.size() ||
      address.find('@', at + 1) != std::string_view::npos)
    return false;
  return std::none_of(address.begin(), address.end(), [](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    // The first comparison covers the space along with the control characters; bytes above 0x7f
    // are let through.
    return c <= 0x20 || c == 0x7f || ch == '?' || ch == '&' || ch == '#' || ch == '%' || ch == ',';
  });
}

}  // namespace platform::device
