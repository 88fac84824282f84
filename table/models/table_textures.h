#pragma once
// Pictures painted in code for the table's models: the checker tops, the
// soft shadow, the cube's numbered faces and the sign of an illegal target.
#include "platform/view/color.h"
#include "platform/view/image.h"

namespace table_models {

// The top of a checker seen from above: a raised rim, a groove and the face, over body colour at the edges.
platform::Image checkerTop(platform::Color body, int size = 64);
// A round shadow, dark in the middle and fading out to the edge.
platform::Image shadowBlob(int size = 64);
// A 3 x 2 atlas: cell i (row major) shows cube_faces::kFaceValues[i].
platform::Image cubeAtlas(int cellSize = 64);
// Wood with its grain running along u, in shades of base.
platform::Image woodGrain(platform::Color base, int size = 128);
// A red ring with a slash across it on a clear ground.
platform::Image illegalSign(int size = 64);

}  // namespace table_models
