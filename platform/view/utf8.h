#pragma once
// UTF-8 to code points and back. Outside text may hold broken bytes: each
// invalid or truncated sequence decodes to U+FFFD, so what is drawn or
// measured is always valid.
#include <string>
#include <string_view>

namespace platform::utf8 {

std::u32string decode(std::string_view text);
std::string encode(std::u32string_view codePoints);
void append(std::string& out, char32_t codePoint);
// Number of code points (what a character limit counts).
std::size_t length(std::string_view text);
// The first count code points of the text.
std::string prefix(std::string_view text, std::size_t count);

}  // namespace platform::utf8
