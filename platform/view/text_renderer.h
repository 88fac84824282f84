#pragma once
// Lays out and draws texts into pictures: lines broken at spaces to a box
// width, best fit, alignment, rich-text colours and bold, and right-to-left
// display. SDL2_ttf shapes each run with HarfBuzz; the order of runs on a
// line follows a simplified bidirectional rule: Arabic-script letters run
// right to left, Latin, Cyrillic and Greek letters and all digits left to
// right, and spaces and punctuation take the direction around them (or the
// paragraph's where the two sides differ).
#include <string_view>
#include <vector>

#include "platform/view/image.h"
#include "platform/view/text_style.h"

namespace platform {

class FontLibrary;

struct RenderedText {
  Image image;        // empty for an empty text; as wide as the box when one was given
  int fontSize = 0;   // the size used (after best fit)
  int lineCount = 0;
  bool fits = true;   // within the box (always true without a box)
};

class TextRenderer {
 public:
  explicit TextRenderer(FontLibrary& fonts);

  // Width of the text on one line at the style's size (what a layout that
  // sizes itself to its text asks for).
  float preferredWidth(std::string_view text, const TextStyle& style);
  // A box of 0 does not limit that side.
  RenderedText render(std::string_view text, const TextStyle& style, float boxWidth = 0, float boxHeight = 0);
  // The size best fit chooses for a box (style.size when best fit is off).
  int fittedSize(std::string_view text, const TextStyle& style, float boxWidth, float boxHeight);

  // HarfBuzz shaping (and so right-to-left runs) is available.
  bool canShape() const { return canShape_; }

 private:
  struct Run;
  struct Line;
  struct Layout;
  Layout layout(std::string_view text, const TextStyle& style, int size, float boxWidth);
  float measure(std::u32string_view text, bool bold, bool rightToLeft, int size);

  FontLibrary& fonts_;
  bool canShape_ = true;
};

}  // namespace platform
