#pragma once
// Lays out and draws texts into pictures: lines broken at spaces to a box
// width, best fit, alignment, rich-text colours and bold, and right-to-left
// display. SDL2_ttf shapes each run with HarfBuzz; the order of runs on a
// line follows a simplified bidirectional rule: Arabic-script letters run
// right to left, Latin, Cyrillic and Greek letters and all digits left to
// right, and spaces and punctuation take the direction around them (or the
// paragraph's where the two sides differ).
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/view/image.h"
#include "platform/view/text_style.h"

namespace platform {

class FontLibrary;

struct RenderedText {
  Image image;       // empty for an empty text; as wide as the box when one was given
  int fontSize = 0;  // the size used (after best fit)
  int lineCount = 0;
  bool fits = true;  // within the box (always true without a box)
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
  struct SpannedText;
  using LineRange = std::pair<std::size_t, std::size_t>;
  // Lays the text out in lines of runs: spans, line breaks, then each line's runs in visual order.
  Layout layout(std::string_view text, const TextStyle& style, int size, float boxWidth);
  float measure(std::u32string_view text, bool bold, bool rightToLeft, int size);
  // The text's characters, each with the span (colour, weight) it belongs to.
  static SpannedText spannedText(std::string_view text, const TextStyle& style);
  // Width of the characters [begin, end), measured span by span.
  float widthOf(const SpannedText& text, std::size_t begin, std::size_t end, int size);
  // Greedy breaking at spaces (when wrapping) and at every '\n'; notes a word wider than the box.
  std::vector<LineRange> breakLines(const SpannedText& text, bool wrap, float boxWidth, int size, bool& wordTooWide);
  // The line's runs of one direction and one span, in logical order.
  static std::vector<Run> runsOf(const SpannedText& text, LineRange line, bool paragraphRightToLeft);
  // Puts a line's runs into visual order, left to right.
  static void toVisualOrder(std::vector<Run>& runs, bool paragraphRightToLeft);

  FontLibrary& fonts_;
  bool canShape_ = true;
};

}  // namespace platform
