#include "table/dice_faces.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

namespace {

// A body rotation with each face on top, turned about the vertical so that yaw cannot hide a fault.
Quat landedOn(int face, float yaw) {
  static const Vec3 kEuler[7] = {{}, {0, 0, 0}, {0, 0, -90}, {90, 0, 0}, {-90, 0, 0}, {0, 0, 90}, {180, 0, 0}};
  return Quat::euler(0, yaw, 0) * Quat::euler(kEuler[face]);
}

TEST(DiceFacesTest, TheReadOutNamesTheFaceOnTopAndNoneForADieOnItsEdge) {
  for (int face = 1; face <= 6; ++face)
    for (float yaw : {0.0f, 37.0f, 180.0f}) EXPECT_EQ(dice_faces::topFace(landedOn(face, yaw)), face) << face;
  // Balanced on a corner: every axis is 55 degrees from the vertical.
  const Vec3 diagonal = Vec3{1, 1, 1}.normalized();
  const Quat onCorner = Quat::angleAxis(std::acos(dot(diagonal, Vec3::up())) * 57.29578f, cross(diagonal, Vec3::up()));
  EXPECT_EQ(dice_faces::topFace(onCorner), 0);
  EXPECT_EQ(dice_faces::topFace(Quat::euler(45, 0, 0)), 1) << "on an edge the up axis is tested before forward";
  EXPECT_EQ(dice_faces::topFace(Quat::euler(20, 0, 0)), 1) << "slightly tilted still reads";
}

TEST(DiceFacesTest, EveryLandedFaceShowsEveryValueOnTopOnceTheModelIsTurned) {
  for (int landed = 1; landed <= 6; ++landed)
    for (int value = 1; value <= 6; ++value) {
      const Quat body = landedOn(landed, 23.0f * float(landed));
      const Quat model = Quat::euler(dice_faces::modelEuler(landed, value));
      EXPECT_EQ(dice_faces::topFace(body * model), value) << "landed " << landed << " value " << value;
    }
}

TEST(DiceFacesTest, RecordedThreeAndFiveShowSixAndTwo) {
  const Vec3 first = dice_faces::modelEuler(3, 6), second = dice_faces::modelEuler(5, 2);
  EXPECT_EQ(first.x, 90);
  EXPECT_EQ(first.y, 0);
  EXPECT_EQ(second.y, 180);
  EXPECT_EQ(second.x, 0);
  // Out-of-range faces count as six.
  EXPECT_EQ(dice_faces::modelEuler(0, 9).x, dice_faces::modelEuler(6, 6).x);
  EXPECT_EQ(dice_faces::modelEuler(7, 1).z, dice_faces::modelEuler(6, 1).z);
}

}  // namespace
