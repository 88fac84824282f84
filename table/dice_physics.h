#pragma once
// The dice on the physics, shared by the recording mode of the table and the
// recording tool: the start orientations of a throw, the colliders around a
// colour's half of the field, a die's body and one sample of its pose.
#include "platform/physics/physics_world.h"
#include "table/dice_data.h"

namespace dice_physics {

// The start orientation of a throw, numbered 1..24: four yaws, six faces each
// (1 = (0, 0, 90), 4 = none, 10 = (0, 90, 0), 24 = (0, 270, 270)).
platform::Quat ThrowOrientation(int n);
// The floor and four walls around the half of the field a colour throws into
// (white's the right half, x > 0; black's the left).
void AddColliders(platform::physics::PhysicsWorld& world, int color);
// A die's body at a pose.
platform::physics::BodyId AddDie(platform::physics::PhysicsWorld& world, platform::Vec3 position,
                                 platform::Quat rotation);
// One sample of a pose for a recording.
DiceData::SampleData SampleOf(const platform::physics::Pose& pose);

}  // namespace dice_physics
