/*
 * Checks the rotation maths and the transform hierarchy against values worked out by hand.
 * Rotations are compared with nearlyEqual() after a round trip or by what they do to a vector, and
 * transforms by setting a pose in one space and reading it in the other. The hierarchy tests build
 * their objects directly in a Runtime and never step it, so poses must be current at once.
 */
#include <gtest/gtest.h>

#include "platform/runtime/runtime.h"

using namespace platform;

namespace {

TEST(VecMath, EulerAnglesRoundTripAndApplyZThenXThenY) {
  for (Vec3 angles : {Vec3{10, 20, 30}, Vec3{0, 270, 0}, Vec3{45, 0, 300}, Vec3{350, 10, 180}}) {
    const Quat q = Quat::euler(angles);
    // Compares the rotations, not the angles, as different angle triples can describe the same
    // rotation.
    EXPECT_TRUE(nearlyEqual(Quat::euler(q.eulerAngles()), q)) << angles.x << " " << angles.y << " " << angles.z;
  }
  const Quat q = Quat::euler(90, 90, 0);
  EXPECT_TRUE(nearlyEqual(q * Vec3{0, 0, 1}, Vec3{0, -1, 0}));  // x first tips forward down, y keeps it
  EXPECT_TRUE(nearlyEqual(Quat::euler(0, 0, 90) * Vec3{1, 0, 0}, Vec3{0, 1, 0}));
  // Shows the order: z turns x onto y, and the turn about y leaves it there. With y first the
  // result would be (0,0,-1).
  EXPECT_TRUE(nearlyEqual(Quat::euler(0, 90, 90) * Vec3{1, 0, 0}, Vec3{0, 1, 0}));
  // At 90 degrees about x, the y and z turns share an axis, so the angles are not unique and only
  // the rotation can be compared.
  const Vec3 gimbal = Quat::euler(90, 30, 0).eulerAngles();
  EXPECT_TRUE(nearlyEqual(Quat::euler(gimbal), Quat::euler(90, 30, 0)));
}

TEST(VecMath, LookRotationFacesItsTarget) {
  // Includes a vector that is not of unit length and straight up, where a world up vector gives no
  // sideways direction.
  for (Vec3 direction : {Vec3{1, 0, 0}, Vec3{0, 0, -1}, Vec3{1, 2, 3}, Vec3{0, 1, 0}}) {
    const Quat q = Quat::lookRotation(direction);
    EXPECT_TRUE(nearlyEqual(q * Vec3::forward(), direction.normalized()));
  }
  EXPECT_NEAR(angleBetween(Quat::identity(), Quat::angleAxis(90, {0, 1, 0})), 90.0f, 1e-3f);
  const Quat half = slerp(Quat::identity(), Quat::angleAxis(90, {0, 1, 0}), 0.5f);
  EXPECT_TRUE(nearlyEqual(half, Quat::angleAxis(45, {0, 1, 0})));
}

TEST(Transforms, WorldAndLocalAgreeThroughRotatedScaledParents) {
  Runtime runtime;
  SceneObject& root = runtime.createObject("Root");
  root.transform().setLocalPosition({1, 2, 3});
  root.transform().setLocalRotation(Quat::euler(0, 90, 0));
  root.transform().setLocalScale({2, 2, 2});
  SceneObject& child = runtime.createObject("Child", &root);
  child.transform().setLocalPosition({1, 0, 0});
  // (1,0,0) scaled by 2 and turned 90 degrees about y is (0,0,-2), plus the root's position.
  EXPECT_TRUE(nearlyEqual(child.transform().position(), {1, 2, 1}));
  EXPECT_TRUE(nearlyEqual(child.transform().lossyScale(), {2, 2, 2}));

  // The parent's pose has to be undone: (5,5,5) less (1,2,3) is (4,3,2), turned back (-2,3,4),
  // halved (-1,1.5,2) as the local position.
  child.transform().setPosition({5, 5, 5});
  EXPECT_TRUE(nearlyEqual(child.transform().position(), {5, 5, 5}));
  EXPECT_TRUE(
      nearlyEqual(root.transform().inverseTransformPoint(root.transform().transformPoint({3, -1, 2})), {3, -1, 2}));
  child.transform().setRotation(Quat::euler(10, 20, 30));
  EXPECT_TRUE(nearlyEqual(child.transform().rotation(), Quat::euler(10, 20, 30)));
}

TEST(Transforms, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
  Runtime runtime;
  SceneObject& table = runtime.createObject("Table");
  table.transform().setLocalPosition({10, 0, 0});
  table.transform().setLocalRotation(Quat::euler(0, 0, 45));
  table.transform().setLocalScale({0.5f, 0.5f, 0.5f});
  SceneObject& chip = runtime.createObject("Chip");
  chip.transform().setLocalPosition({1, 1, 1});
  chip.transform().setLocalRotation(Quat::euler(0, 30, 0));
  // By default the world pose stays, so the local scale has to become 2 to cancel the table's 0.5.
  chip.setParent(&table);
  EXPECT_TRUE(nearlyEqual(chip.transform().position(), {1, 1, 1}));
  EXPECT_TRUE(nearlyEqual(chip.transform().rotation(), Quat::euler(0, 30, 0)));
  EXPECT_TRUE(nearlyEqual(chip.transform().lossyScale(), {1, 1, 1}));

  SceneObject& marker = runtime.createObject("Marker");
  marker.transform().setLocalPosition({1, 0, 0});
  marker.setParent(&table, false);
  EXPECT_TRUE(nearlyEqual(marker.transform().localPosition(), {1, 0, 0}));
  EXPECT_EQ(marker.path(), "Table/Marker");

  // The chip already hangs under the table, so the call changes nothing and the table stays a
  // root.
  table.setParent(&chip);  // a cycle is refused
  EXPECT_EQ(table.parent(), nullptr);
}

}  // namespace
