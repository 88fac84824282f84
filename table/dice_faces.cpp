/*
 * Links a die's rotation to its top face and finds the model turn that shows a wanted value. Both
 * functions rest on the same face layout, so a changed model needs both tables changed.
 */
#include "table/dice_faces.h"

#include <array>

namespace dice_faces {

int topFace(platform::Quat rotation) {
  using platform::Vec3;
  constexpr float kThreshold = 0.6f;
  const Vec3 up = Vec3::up();
  struct Axis {
    Vec3 local;
    int down, up;
  };
  static constexpr std::array<Axis, 3> kAxes = {{{Vec3::right(), 2, 5}, {Vec3::up(), 6, 1}, {Vec3::forward(), 3, 4}}};
  // Two axes can pass the threshold together: at a 45 degree tilt both reach 0.707, and the
  // earlier row wins. Balanced on a corner, all three give 0.577 and the result is 0.
  for (const Axis& axis : kAxes) {
    const float d = dot(rotation * axis.local, up);
    if (d < -kThreshold) return axis.down;
    if (d > kThreshold) return axis.up;
  }
  return 0;
}

platform::Vec3 modelEuler(int landed, int value) {
  using platform::Vec3;
  // Rows: landed face 1..6; columns: value 1..6.
  static constexpr Vec3 kTable[6][6] = {
      {{0, 0, 0}, {0, 0, -90}, {90, 0, 0}, {-90, 0, 0}, {0, 0, 90}, {0, 0, 180}},
      {{0, 0, 90}, {0, 0, 0}, {0, 90, 0}, {0, -90, 0}, {0, 0, 180}, {0, 0, -90}},
      {{-90, 0, 0}, {0, -90, 0}, {0, 0, 0}, {0, 180, 0}, {0, 90, 0}, {90, 0, 0}},
      {{90, 0, 0}, {0, 90, 0}, {180, 0, 0}, {0, 0, 0}, {0, -90, 0}, {-90, 0, 0}},
      {{0, 0, -90}, {0, 180, 0}, {0, -90, 0}, {0, 90, 0}, {0, 0, 0}, {0, 0, 90}},
      {{0, 0, 180}, {0, 0, 90}, {-90, 0, 0}, {90, 0, 0}, {0, 0, -90}, {0, 0, 0}},
  };
  auto index = [](int face) { return face >= 1 && face <= 5 ? face - 1 : 5; };
  return kTable[index(landed)][index(value)];
}

}  // namespace dice_faces
