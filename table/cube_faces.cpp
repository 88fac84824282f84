/*
 * Keeps one turn per multiplier and derives the rest from it: a face's normal and up are the
 * viewer's directions taken back through that turn.
 */
#include "table/cube_faces.h"

#include <cmath>

namespace cube_faces {

using platform::Quat;
using platform::Vec3;

std::optional<Vec3> cubeEuler(int multiplier) {
  switch (multiplier) {
    case 1: return Vec3{-90, 0, 0};
    case 2: return Vec3{-90, -90, 0};
    case 4: return Vec3{-90, -90, -90};
    case 8: return Vec3{-90, 180, -90};
    case 16: return Vec3{180, 0, 90};
    case 32: return Vec3{0, 0, 90};
    case 64: return Vec3{-90, 0, 0};  // the 64 face is the one shown at 1
    default: return std::nullopt;
  }
}

namespace {
constexpr Vec3 kViewer{0, 0, -1};
constexpr Vec3 kUp{0, 1, 0};

// The result is dereferenced unchecked, so value must be one that cubeEuler knows.
Quat rotationShowing(int value) { return Quat::euler(*cubeEuler(value == 64 ? 1 : value)); }
}  // namespace

Vec3 faceNormal(int value) { return rotationShowing(value).inverse() * kViewer; }

Vec3 faceUp(int value) { return rotationShowing(value).inverse() * kUp; }

int shownValue(Quat rotation) {
  for (int value : kFaceValues)
    if (dot(rotation * faceNormal(value), kViewer) > 0.9f) return value;
  return 0;
}

}  // namespace cube_faces
