/*
 * Builds a mailto: link under a fixed length limit. The address is checked first and goes in
 * unescaped, while subject and body pass through the component escaper. The body is then added
 * character by character until the next one would not fit.
 */
#include "platform/device/mail_link.h"

#include <algorithm>
#include <cctype>

#include "platform/device/url_escape.h"

namespace platform::device {

namespace {

// A plain address: one '@', letters, digits and ". _ - +" only.
bool plainAddress(std::string_view address) {
  const auto at = address.find('@');
  if (at == std::string_view::npos || at == 0 || at + 1 >= address.size() ||
      address.find('@', at + 1) != std::string_view::npos)
    return false;
  return std::all_of(address.begin(), address.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '.' || c == '_' || c == '-' || c == '+' || c == '@';
  });
}

}  // namespace

std::string percentEncoded(std::string_view text) { return escapeComponent(text); }

std::string mailLink(std::string_view address, std::string_view subject, std::string_view body) {
  if (!plainAddress(address)) return {};
  std::string link = "mailto:" + std::string(address) + "?subject=" + percentEncoded(subject);
  // The 6 is the length of "&body=". A link of 1,996 characters has no room for it and is returned
  // without a body; one of 2,001 is already too long and gives an empty string.
  if (link.size() + 6 > kMaxMailLinkChars) return link.size() <= kMaxMailLinkChars ? link : std::string();
  link += "&body=";
  // Whole characters of the body while they fit (a character's bytes are encoded together).
  for (std::size_t i = 0; i < body.size();) {
    std::size_t length = 1;
    const auto lead = static_cast<unsigned char>(body[i]);
    // The lead byte of a UTF-8 character tells its length: 0xE2 starts three bytes, which go in
    // together as nine escaped characters or not at all.
    if (lead >= 0xF0) length = 4;
    else if (lead >= 0xE0) length = 3;
    else if (lead >= 0xC0) length = 2;
    // A body that ends in the middle of a character must not be read past its end.
    length = std::min(length, body.size() - i);
    const std::string piece = percentEncoded(body.substr(i, length));
    if (link.size() + piece.size() > kMaxMailLinkChars) break;
    link += piece;
    i += length;
  }
  return link;
}

}  // namespace platform::device
