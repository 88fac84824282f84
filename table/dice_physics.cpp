/*
 * Builds the physical setting of a throw in the caller's world and turns poses into samples. The
 * functions keep no state of their own, so the caller holds the world and the body ids.
 */
#include "table/dice_physics.h"

#include "table/board_geometry.h"
#include "table/table_dimensions.h"

namespace dice_physics {

using platform::Quat;
using platform::Vec3;
namespace physics = platform::physics;

namespace {

constexpr float kWallHeight = 0.2f;
constexpr float kWallThickness = 0.02f;

}  // namespace

Quat ThrowOrientation(int n) {
  // Integer division gives the yaw step and the remainder the face: n = 10 has 9 / 6 = 1, so yaw
  // 90, and 10 % 6 = 4, so no further turn. Multiples of 6 reach the default case.
  const float yaw = 90.0f * float((n - 1) / 6);
  switch (n % 6) {
    case 1: return Quat::euler(0, yaw, 90);
    case 2: return Quat::euler(90, yaw, 0);
    case 3: return Quat::euler(180, yaw, 0);
    case 4: return Quat::euler(0, yaw, 0);
    case 5: return Quat::euler(270, yaw, 0);
    default: return Quat::euler(0, yaw, 270);
  }
}

void AddColliders(physics::PhysicsWorld& world, int color) {
  using namespace board_geometry;
  const float side = color == 0 ? 1.0f : -1.0f;
  const physics::Surface felt{0.3f, 0.5f}, wood{0.3f, 0.7f};
  world.addStaticPlane({0, 1, 0}, 0, felt);
  const float inner = kBarWidth / 2, outer = kFieldHalfWidth;
  // Despite its name, halfLength is the full distance from the bar's edge to the outer edge of the
  // field.
  const float midX = side * (inner + outer) / 2, halfLength = outer - inner;
  const float y = kWallHeight / 2, t = kWallThickness / 2;
  // The centre lies half a thickness outside the playing area, which puts the wall's inner face
  // exactly on the edge.
  world.addStaticBox({side * (inner - t), y, 0}, {kWallThickness, kWallHeight, 2 * kFieldHalfDepth}, Quat::identity(),
                     wood);
  world.addStaticBox({side * (outer + t), y, 0}, {kWallThickness, kWallHeight, 2 * kFieldHalfDepth}, Quat::identity(),
                     wood);
  // The end walls are two thicknesses longer than the half, so that they close the corners.
  for (float z : {kFieldHalfDepth + t, -kFieldHalfDepth - t})
    world.addStaticBox({midX, y, z}, {halfLength + 2 * kWallThickness, kWallHeight, kWallThickness}, Quat::identity(),
                       wood);
}

physics::BodyId AddDie(physics::PhysicsWorld& world, Vec3 position, Quat rotation) {
  using namespace table_dimensions;
  physics::BoxBody body;
  body.size = {kDieSize, kDieSize, kDieSize};
  body.mass = kDieMass;
  body.surface = {0.5f, 0.55f};
  body.linearDamping = 0.02f;
  body.angularDamping = 0.05f;
  body.position = position;
  body.rotation = rotation;
  return world.addBox(body);
}

DiceData::SampleData SampleOf(const physics::Pose& pose) {
  // Normalising keeps the recorded quaternion at unit length.
  const Quat q = pose.rotation.normalized();
  return {pose.position.x, pose.position.y, pose.position.z, q.x, q.y, q.z, q.w};
}

}  // namespace dice_physics
