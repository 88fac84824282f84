/*
 * Converts between UTF-8 bytes and 32-bit code points, replacing broken input instead of refusing
 * it. decode does the checking; length and prefix go through it and so count a broken sequence as
 * one character, while encode writes each code point through append.
 */
#include "platform/view/utf8.h"

namespace platform::utf8 {

std::u32string decode(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
      cp = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      extra = 1;
      cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      extra = 2;
      cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      extra = 3;
      cp = lead & 0x07;
    } else {
      // 0x80 to 0xC1 and 0xF5 upwards cannot begin a sequence: they are stray continuation bytes,
      // leads of overlong two-byte forms, or leads past U+10FFFF. One byte is consumed and
      // decoding resumes at the next.
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    bool valid = true;
    std::size_t j = 1;
    for (; valid && j <= static_cast<std::size_t>(extra); ++j) {
      if (i + j >= text.size()) {
        valid = false;
        break;
      }
      const unsigned char next = static_cast<unsigned char>(text[i + j]);
      if ((next & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
      cp = (cp << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are invalid too.
    if (valid && ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
                  (cp >= 0xD800 && cp <= 0xDFFF)))
      valid = false;
    if (valid) {
      out.push_back(cp);
      i += static_cast<std::size_t>(extra) + 1;
    } else {
      // In E2 82 41 the third byte stops the loop with j at 2, so two bytes become one U+FFFD and
      // 41 is still decoded as 'A'.
      out.push_back(U'\uFFFD');
      i += j;  // skip the lead and the continuation bytes read so far
    }
  }
  return out;
}

void append(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string encode(std::u32string_view codePoints) {
  std::string out;
  out.reserve(codePoints.size());
  for (char32_t cp : codePoints) append(out, cp);
  return out;
}

std::size_t length(std::string_view text) { return decode(text).size(); }

// A count past the end gives the whole text. Broken bytes come back as an encoded U+FFFD, so the
// result can hold more bytes than the input.
std::string prefix(std::string_view text, std::size_t count) {
  const std::u32string all = decode(text);
  return encode(std::u32string_view(all).substr(0, count));
}

}  // namespace platform::utf8
