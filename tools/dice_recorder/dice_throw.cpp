#include "tools/dice_recorder/dice_throw.h"

#include <cmath>

#include "platform/physics/physics_world.h"
#include "table/board_geometry.h"
#include "table/dice_faces.h"
#include "table/dice_physics.h"
#include "table/table_dimensions.h"

namespace dice_recorder {
namespace {

using platform::Quat;
using platform::Vec3;
namespace physics = platform::physics;

constexpr float kMaxSeconds = 6;
constexpr float kMinDuration = 1.0f, kMaxDuration = 3.0f;

// True when the die lies flat on a face (an axis within about 18 degrees of the vertical).
bool liesFlat(Quat rotation) {
  for (Vec3 axis : {Vec3::right(), Vec3::up(), Vec3::forward()})
    if (std::fabs(dot(rotation * axis, Vec3::up())) > 0.95f) return true;
  return false;
}

}  // namespace

std::optional<DiceData> recordThrow(int color, std::mt19937& random, std::string* reason) {
  using namespace table_dimensions;
  auto uniform = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
  physics::PhysicsWorld world;
  dice_physics::AddColliders(world, color);

  // Both dice start near the outer frame, side by side, and are thrown towards the bar.
  const float side = color == 0 ? 1.0f : -1.0f;
  const float startX = side * (board_geometry::kFieldHalfWidth - 0.03f);
  physics::BodyId dice[2];
  for (int die = 0; die < 2; ++die) {
    const Vec3 position{startX + uniform(-0.005f, 0.005f), uniform(0.07f, 0.11f),
                        (die == 0 ? -0.022f : 0.022f) + uniform(-0.006f, 0.006f)};
    dice[die] = dice_physics::AddDie(world, position,
                                     dice_physics::ThrowOrientation(std::uniform_int_distribution<int>(1, 23)(random)));
  }
  for (physics::BodyId die : dice) {
    const Vec3 velocity{-side * uniform(0.9f, 1.5f), uniform(-0.2f, 0.1f), uniform(-0.12f, 0.12f)};
    world.applyImpulse(die, velocity * kDieMass);
    const Vec3 spin = Vec3{uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)}.normalized();
    world.applyTorqueImpulse(die, spin * uniform(0.8e-5f, 2.2e-5f));
  }

  DiceData data;
  for (int frame = 0; frame < int(kMaxSeconds * kFrameRate); ++frame) {
    world.step(1.0f / kFrameRate);
    if (world.isSleeping(dice[0]) && world.isSleeping(dice[1])) break;
    data.dice0.push_back(dice_physics::SampleOf(world.pose(dice[0])));
    data.dice1.push_back(dice_physics::SampleOf(world.pose(dice[1])));
  }
  auto fail = [&](std::string why) {
    if (reason) *reason = std::move(why);
    return std::nullopt;
  };
  if (!world.isSleeping(dice[0]) || !world.isSleeping(dice[1])) return fail("the dice did not come to rest");
  data.time = float(data.dice0.size()) / kFrameRate;
  if (data.time < kMinDuration || data.time > kMaxDuration)
    return fail(data.time < kMinDuration ? "shorter than 1 s" : "longer than 3 s");
  for (int die = 0; die < 2; ++die) {
    const DiceData::SampleData& last = data.GetSampleData(die).back();
    if (!liesFlat(last.rotation())) return fail("a die is not lying flat");
    if (std::fabs(last.z) > kFieldHalfLane) return fail("a die is outside the middle strip");
    // Clear of the bar and the frame, where the checkers of the home and outer points stand back.
    const float x = side * last.x;
    if (x < board_geometry::kBarWidth / 2 + kDieSize * 1.8f || x > board_geometry::kFieldHalfWidth - kDieSize * 1.5f)
      return fail("a die rests against the bar or the frame");
    data.top[std::size_t(die)] = dice_faces::topFace(last.rotation());
  }
  return data;
}

}  // namespace dice_recorder
