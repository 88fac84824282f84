/*
 * Plain float geometry: edges and centre are derived from the corner and size on each call.
 */
#pragma once
// An axis-aligned rectangle in screen pixels (origin top left, y down).
#include <algorithm>

namespace platform {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  float right() const { return x + width; }
  float bottom() const { return y + height; }
  float centerX() const { return x + width / 2; }
  float centerY() const { return y + height / 2; }
  // Right and bottom edges are outside, so rectangles side by side share no point.
  bool contains(float px, float py) const { return px >= x && py >= y && px < right() && py < bottom(); }
  bool empty() const { return width <= 0 || height <= 0; }
  Rect intersection(const Rect& other) const {
    const float left = std::max(x, other.x), top = std::max(y, other.y);
    const float r = std::min(right(), other.right()), b = std::min(bottom(), other.bottom());
    // Disjoint input clamps to zero size: 0..10 against 20..30 gives width 0, not -10.
    return {left, top, std::max(0.0f, r - left), std::max(0.0f, b - top)};
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace platform
