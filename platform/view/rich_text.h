#pragma once
// The small markup of rich texts: <b>...</b> and <color=#RRGGBB>...</color>
// (or #RRGGBBAA), nested. Anything else, including malformed tags, is text.
#include <string>
#include <string_view>
#include <vector>

#include "platform/view/color.h"

namespace platform {

struct TextSpan {
  std::u32string text;
  Color color;
  bool bold = false;
};

// Plain text: one span with the base style (markup left as it stands).
std::vector<TextSpan> plainSpans(std::string_view text, Color color, bool bold);
std::vector<TextSpan> parseRichText(std::string_view text, Color color, bool bold);

}  // namespace platform
