/*
 * Checks the turns that bring a cube face up against the layout of the printed model. A multiplier
 * gives an Euler turn, and shownValue reads back from that turn which face the viewer sees.
 */
#include "table/cube_faces.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(CubeFacesTest, EachMultiplierTurnsItsOwnFaceToTheViewer) {
  struct Case {
    int multiplier, shown;
  };
  // Multiplier 1 has no face of its own and shows 64; the others show themselves.
  const Case cases[] = {{1, 64}, {2, 2}, {4, 4}, {8, 8}, {16, 16}, {32, 32}, {64, 64}};
  for (const Case& c : cases) {
    const auto euler = cube_faces::cubeEuler(c.multiplier);
    ASSERT_TRUE(euler) << c.multiplier;
    EXPECT_EQ(cube_faces::shownValue(Quat::euler(*euler)), c.shown) << c.multiplier;
  }
}

TEST(CubeFacesTest, SixtyFourHasAFaceOfItsOwnAndOtherNumbersLeaveTheCubeAsItIs) {
  // Every printed value sits on a different face of the model.
  for (int a : cube_faces::kFaceValues)
    for (int b : cube_faces::kFaceValues)
      if (a != b) {
        // Normals of different cube faces have a dot product of 0 or -1 and equal ones 1, so 0.5
        // tells them apart despite rounding.
        EXPECT_LT(dot(cube_faces::faceNormal(a), cube_faces::faceNormal(b)), 0.5f) << a << " " << b;
      }
  EXPECT_EQ(*cube_faces::cubeEuler(64), *cube_faces::cubeEuler(1)) << "the 64 face is the one shown in the middle";
  for (int other : {0, 3, 128, -2}) EXPECT_FALSE(cube_faces::cubeEuler(other)) << other;
}

TEST(CubeFacesTest, EachShownFaceIsPrintedUprightForTheViewer) {
  for (int value : cube_faces::kFaceValues) {
    const Quat turn = Quat::euler(*cube_faces::cubeEuler(value));
    // 0.99 allows the digit to lean about 8 degrees.
    EXPECT_GT(dot(turn * cube_faces::faceUp(value), Vec3::up()), 0.99f) << value;
    EXPECT_NEAR(dot(cube_faces::faceUp(value), cube_faces::faceNormal(value)), 0, 1e-5f) << value;
  }
}

}  // namespace
