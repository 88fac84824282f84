#pragma once
// A picture reduced by a whole factor, each pixel the mean colour of its block:
// the last step of drawing at a higher resolution for smooth edges, and the
// first of the soft blur.
#include "platform/view/image.h"

namespace platform {

// The picture reduced by factor (its size divided, rounded down, at least 1 a side), each pixel
// the mean of its factor x factor block; opaque. A factor of 1 or less gives a copy.
Image reduceByBlocks(const Image& source, int factor);

}  // namespace platform
