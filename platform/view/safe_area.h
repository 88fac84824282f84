#pragma once
// The screen edges a device covers (a notch, rounded corners, a home bar), in
// pixels, provided to the runtime as a service where the device reports
// them; the desktop reports none (no service).
#include "platform/view/canvas.h"

namespace platform {

struct SafeArea {
  Insets pixels;
  bool reported() const { return pixels.left > 0 || pixels.top > 0 || pixels.right > 0 || pixels.bottom > 0; }
};

}  // namespace platform
