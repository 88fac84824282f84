#pragma once
// The screen edges a device covers (a notch, rounded corners, a home bar), in
// pixels, provided to the runtime as a service where the device reports
// them; the desktop reports none (no service).
#include <algorithm>

#include "platform/view/canvas.h"

namespace platform {

struct SafeArea {
  Insets pixels;
  bool reported() const { return pixels.left > 0 || pixels.top > 0 || pixels.right > 0 || pixels.bottom > 0; }
  // The screen without the covered edges, for a screen of the given size.
  Rect inside(Vec2 screen) const {
    return {pixels.left, pixels.top, std::max(0.0f, screen.x - pixels.left - pixels.right),
            std::max(0.0f, screen.y - pixels.top - pixels.bottom)};
  }

  // The test notch of a phone held sideways (844 x 390): the cut-out along
  // the left edge and the home bar at the bottom, scaled to the
  // screen; none for a screen less than twice as wide as high.
  static SafeArea testNotch(Vec2 screen) {
    if (screen.y <= 0 || screen.x < 2 * screen.y) return {};
    return {{screen.x * 47.0f / 844.0f, 0, 0, screen.y * 21.0f / 390.0f}};
  }
  // The black cut-out painted over the frame for the test notch: within the left inset, a
  // little more than half the screen's height, centred.
  Rect notchShape(Vec2 screen) const {
    const float height = screen.y * 0.54f;
    return {0, (screen.y - height) / 2, pixels.left * 0.7f, height};
  }
};

}  // namespace platform
