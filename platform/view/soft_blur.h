#pragma once
// A soft blur of a picture for what lies behind a popup: the picture reduced,
// smoothed and meant to be drawn back enlarged with linear filtering, so that
// it shows the shapes and colours below without blocks or hard edges.
#include "platform/view/image.h"

namespace platform {

// The picture reduced by `factor` (each pixel the mean of its block) and
// smoothed twice with a [1 2 1] filter both ways; opaque. Draw it over the
// source's area with Painter::drawImageSmooth.
Image softBlur(const Image& source, int factor = 4);

}  // namespace platform
