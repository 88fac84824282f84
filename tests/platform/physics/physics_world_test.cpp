/*
 * Steps a PhysicsWorld through simulated time and checks poses, velocities, sleep and contacts
 * against hand-worked numbers. DropFixture gives each of its tests a new world with a floor and a
 * 2 cm box 0.1 m up, and framesUntilAsleep drives that world until the box rests. The
 * PhysicsWorldTest cases build their own worlds for walls and stacks. Poses and velocities are
 * read back through the ids returned when the bodies were added, and bodies move only while step
 * runs.
 */
#include "platform/physics/physics_world.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;
using namespace platform::physics;

namespace {

// The size holds full edge lengths, not half extents: a box of height 0.02 comes to rest with its
// centre at 0.01.
BoxBody boxAt(Vec3 size, float mass, Vec3 position, Surface surface = {}) {
  BoxBody body;
  body.size = size;
  body.mass = mass;
  body.position = position;
  body.surface = surface;
  return body;
}

// A small box dropped onto a floor, the way a die falls on the table.
struct DropFixture : ::testing::Test {
  // Must stay the first member: the initialisers of floor and box below call into it, and members
  // are built in declaration order.
  PhysicsWorld world;
  BodyId floor = world.addStaticPlane({0, 1, 0}, 0);
  BodyId box = world.addBox(boxAt({0.02f, 0.02f, 0.02f}, 0.005f, {0, 0.1f, 0}));

  // Steps at 60 frames a second until the box sleeps; the number of frames, or -1 after limit frames.
  int framesUntilAsleep(int limit = 600) {
    // Steps before it looks, so even a box already asleep costs one frame, and a success is at
    // least 1.
    for (int frame = 1; frame <= limit; ++frame) {
      world.step(1.0f / 60);
      if (world.isSleeping(box)) return frame;
    }
    return -1;
  }
};

TEST_F(DropFixture, ABoxFallsLandsOnTheFloorAndFallsAsleep) {
  // Six frames are 0.1 s. The lowest face starts at 0.09 and falls about 0.049, so the box is
  // still in the air for both checks below, moving at roughly 0.98 m/s.
  for (int i = 0; i < 6; ++i) world.step(1.0f / 60);
  EXPECT_LT(world.pose(box).position.y, 0.1f - 0.04f) << "about g t^2 / 2 = 0.049 after 0.1 s";
  EXPECT_LT(world.linearVelocity(box).y, -0.9f);
  const int frames = framesUntilAsleep();
  ASSERT_GT(frames, 0) << "never came to rest";
  EXPECT_NEAR(world.pose(box).position.y, 0.01f, 0.002f) << "rests on its face";
  EXPECT_TRUE(world.touching(box, floor));
  EXPECT_TRUE(world.touching(floor, box)) << "either order";
  // Asleep, it stays where it is.
  const Vec3 rest = world.pose(box).position;
  for (int i = 0; i < 30; ++i) world.step(1.0f / 60);
  EXPECT_TRUE(world.isSleeping(box));
  EXPECT_NEAR(distance(world.pose(box).position, rest), 0, 1e-6f);
}

TEST_F(DropFixture, AnImpulseWakesASleepingBodyAndMovesItAlongThePush) {
  ASSERT_GT(framesUntilAsleep(), 0);
  const float x0 = world.pose(box).position.x;
  world.applyImpulse(box, {0.005f * 0.5f, 0, 0});  // 0.5 m/s to the right
  EXPECT_FALSE(world.isSleeping(box));
  EXPECT_NEAR(world.linearVelocity(box).x, 0.5f, 1e-3f);
  // 0.1 s would be 24 fixed steps, more than the 16 that one call runs, so the box moves for about
  // 0.067 s. Without friction that is 0.033 m; the check asks for 0.01 to leave room for braking.
  world.step(0.1f);
  EXPECT_GT(world.pose(box).position.x, x0 + 0.01f);
  EXPECT_GT(framesUntilAsleep(), 0) << "friction stops it again";
}

TEST_F(DropFixture, ATorqueImpulseSpinsTheBodyAboutItsAxis) {
  world.applyTorqueImpulse(box, {0, 1e-5f, 0});
  const Vec3 spin = world.angularVelocity(box);
  // A uniform cube has inertia m s^2 / 6, here about 3.3e-7, so the spin is near 30 rad/s. The low
  // bound only proves that the push arrived.
  EXPECT_GT(spin.y, 0.1f);
  EXPECT_NEAR(spin.x, 0, 1e-5f);
  EXPECT_NEAR(spin.z, 0, 1e-5f);
}

TEST_F(DropFixture, AKinematicBodyHangsWhereItIsPutAndFallsOnceDynamicAgain) {
  world.setKinematic(box, true);
  EXPECT_TRUE(world.isKinematic(box));
  world.setPose(box, {{0.2f, 0.3f, 0}, Quat::euler(0, 0, 45)});
  for (int i = 0; i < 30; ++i) world.step(1.0f / 60);
  EXPECT_NEAR(world.pose(box).position.y, 0.3f, 1e-6f) << "no gravity on a kinematic body";
  // Thirty frames without motion do not put a kinematic body to sleep, so it falls as soon as it
  // is dynamic again.
  EXPECT_FALSE(world.isSleeping(box));
  world.setKinematic(box, false);
  for (int i = 0; i < 6; ++i) world.step(1.0f / 60);
  EXPECT_LT(world.pose(box).position.y, 0.3f - 0.04f);
  EXPECT_GT(framesUntilAsleep(), 0);
}

TEST_F(DropFixture, SteppingUsesFixedStepsAndCarriesTheRemainder) {
  // Ten calls of a quarter step advance two and a half fixed steps: two are run, the rest waits.
  for (int i = 0; i < 10; ++i) world.step(1.0f / 960);
  EXPECT_NEAR(world.simulatedTime(), 2.0 / 240, 1e-6);
  // The waiting half step and these one and a half make two more, 2 + 2 = 4.
  world.step(1.5f / 240);
  EXPECT_NEAR(world.simulatedTime(), 4.0 / 240, 1e-6);
  // A long frame runs at most maxSubSteps steps and drops the rest.
  world.step(1.0f);
  // One second holds 240 fixed steps, but 16 are run: 4 + 16 = 20.
  EXPECT_NEAR(world.simulatedTime(), 20.0 / 240, 1e-6);
}

TEST(PhysicsWorldTest, StaticBoxesStopAThrownBodyAndReportTheContact) {
  PhysicsWorld world;
  world.addStaticPlane({0, 1, 0}, 0);
  const BodyId wall = world.addStaticBox({0.3f, 0.05f, 0}, {0.02f, 0.1f, 0.5f});
  const BodyId box = world.addBox(boxAt({0.02f, 0.02f, 0.02f}, 0.005f, {0, 0.011f, 0}, {0.3f, 0.5f}));
  // Impulse over mass gives 2 m/s, about 8 mm in one fixed step.
  world.applyImpulse(box, {0.005f * 2, 0, 0});
  bool touched = false;
  for (int frame = 0; frame < 600 && !world.isSleeping(box); ++frame) {
    world.step(1.0f / 60);
    // Collected over all frames, since the box may bounce back and fall asleep away from the wall.
    touched = touched || world.touching(box, wall);
    ASSERT_LT(world.pose(box).position.x, 0.3f) << "passed through the wall at frame " << frame;
  }
  EXPECT_TRUE(touched);
  EXPECT_TRUE(world.isSleeping(box));
}

TEST(PhysicsWorldTest, TwoBoxesStackedTouchEachOther) {
  PhysicsWorld world;
  const BodyId floor = world.addStaticPlane({0, 1, 0}, 0);
  const BodyId lower = world.addBox(boxAt({0.04f, 0.02f, 0.04f}, 0.01f, {0, 0.0101f, 0}));
  // Both boxes start just clear of what is below them: the lower one by 0.1 mm, the upper one by
  // 0.9 mm. Settled, the upper centre is at 0.02 + 0.01 = 0.03.
  const BodyId upper = world.addBox(boxAt({0.02f, 0.02f, 0.02f}, 0.005f, {0, 0.031f, 0}));
  for (int i = 0; i < 60; ++i) world.step(1.0f / 60);
  EXPECT_NEAR(world.pose(upper).position.y, 0.03f, 0.002f);
  EXPECT_TRUE(world.touching(lower, upper));
  EXPECT_TRUE(world.touching(lower, floor));
  EXPECT_FALSE(world.touching(upper, floor));
  // touching takes its ids in either order, but a listed contact holds the smaller id first.
  for (const Contact& contact : world.contacts()) EXPECT_LT(contact.a, contact.b);
}

}  // namespace
