#pragma once
// The faces of a die: which one is on top for a rotation, and how to turn the
// model inside a rolling body so that a drawn value ends on top. The model
// has 1 on its up axis, 6 opposite, 5 on its right axis, 2 opposite, 4 on
// its forward axis and 3 opposite.
#include "platform/runtime/vec_math.h"

namespace dice_faces {

// The face on top for a die turned by rotation, 0 when no face clearly is
// (an axis must be within about 53 degrees of the vertical).
int topFace(platform::Quat rotation);

// Local Euler angles (degrees) of the model that show value on top when the
// unturned model would land with landed on top. Values outside 1..5 count as 6.
platform::Vec3 modelEuler(int landed, int value);

}  // namespace dice_faces
