#pragma once
// A mailto: link for a prepared mail: every part percent-encoded (only
// RFC 3986's unreserved characters stay as they are), so a value holding
// "&bcc=" or a line break stays text of its field; at most 2,000 characters,
// the body cut at a character boundary to fit.
#include <string>
#include <string_view>

namespace platform::device {

inline constexpr std::size_t kMaxMailLinkChars = 2000;

// The text percent-encoded byte by byte.
std::string percentEncoded(std::string_view text);

// "mailto:<address>?subject=..&body=.."; empty when the address alone is too long or not a plain address.
std::string mailLink(std::string_view address, std::string_view subject, std::string_view body);

}  // namespace platform::device
