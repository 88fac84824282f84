#pragma once
// The doubling cube's turn for each multiplier: the face shown is the one
// facing the cube holder's -z axis (its viewer). The cube at 1 shows its 64
// face, as a real cube in the middle does.
#include <array>
#include <optional>

#include "platform/runtime/vec_math.h"

namespace cube_faces {

// Multipliers in the order of the cube model's faces.
inline constexpr std::array<int, 6> kFaceValues = {64, 2, 4, 8, 16, 32};

// Local Euler angles (degrees) of the cube for a multiplier of 1, 2, 4, ..., 64; none for any other.
std::optional<platform::Vec3> cubeEuler(int multiplier);

// The value printed on the face the rotation turns towards the viewer (-z), 0 when none faces it.
int shownValue(platform::Quat rotation);

// In the cube model's own space: the outward normal of the face printed with value,
// and the direction that is up in its print (towards the holder's +y when shown).
platform::Vec3 faceNormal(int value);
platform::Vec3 faceUp(int value);

}  // namespace cube_faces
