#pragma once
// How a text is drawn: size, colour, alignment, wrapping, right-to-left
// display, best fit and whether markup is read.
#include "platform/view/color.h"

namespace platform {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextStyle {
  int size = 24;  // pixels
  Color color = Color::black();
  bool bold = false;
  HorizontalAlign align = HorizontalAlign::Left;
  VerticalAlign verticalAlign = VerticalAlign::Middle;
  bool wrap = true;  // break lines at spaces to fit the box width
  // Right-to-left display: the paragraph runs from the right and the
  // alignment is mirrored. Arabic-script runs are shaped right to left
  // whether or not this is on.
  bool rightToLeft = false;
  // Best fit: the largest size from maxSize down to minSize that fits the box.
  bool bestFit = false;
  int minSize = 10;
  int maxSize = 40;
  // Markup (<b>, <color=#RRGGBB[AA]>, their closing tags) is read only when
  // this is on; texts from outside (names, messages) keep it off.
  bool richText = false;

  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

}  // namespace platform
