#pragma once
// Rigid-body physics on Bullet: box bodies with mass, static planes and
// boxes, impulses and torques, stepping at a fixed step, sleeping bodies and
// contact queries. Units are the caller's (metres, kilograms, seconds).
#include <memory>
#include <vector>

#include "platform/runtime/vec_math.h"

namespace platform::physics {

using BodyId = int;

struct Surface {
  float friction = 0.5f;
  float restitution = 0.3f;
};

// A dynamic box body.
struct BoxBody {
  Vec3 size{1, 1, 1};
  float mass = 1;
  Surface surface;
  Vec3 position;
  Quat rotation = Quat::identity();
  float linearDamping = 0;
  float angularDamping = 0;
};

struct WorldOptions {
  Vec3 gravity{0, -9.81f, 0};
  float fixedStep = 1.0f / 240.0f;  // the simulation always advances in steps of this length
  int maxSubSteps = 16;             // per call of step(); time beyond that is dropped
  // A body whose speeds stay below these for sleepDelay seconds is put to sleep.
  float sleepLinearSpeed = 0.01f;
  float sleepAngularSpeed = 0.1f;
  float sleepDelay = 0.25f;
  float collisionMargin = 0.001f;  // keep it well below the smallest body's half size
};

struct Pose {
  Vec3 position;
  Quat rotation = Quat::identity();
};

struct Contact {
  BodyId a = -1, b = -1;  // a < b
  Vec3 point;             // one touching point, world space
  float impulse = 0;      // the largest contact impulse during the last step() call
};

class PhysicsWorld {
 public:
  explicit PhysicsWorld(WorldOptions options = {});
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // A dynamic box; the id stays valid for the world's life.
  BodyId addBox(const BoxBody& body);
  // A static infinite plane {p : dot(normal, p) = offset}; bodies stay on the normal's side.
  BodyId addStaticPlane(Vec3 normal, float offset, Surface surface = {});
  // A static box (centre, full size, rotation).
  BodyId addStaticBox(Vec3 centre, Vec3 size, Quat rotation = Quat::identity(), Surface surface = {});

  // Pushes a body at its centre of mass (wakes it).
  void applyImpulse(BodyId body, Vec3 impulse);
  // Spins a body by an angular impulse (wakes it).
  void applyTorqueImpulse(BodyId body, Vec3 impulse);
  // A continuous torque for the next steps until cleared by the next step() call.
  void applyTorque(BodyId body, Vec3 torque);

  // Kinematic bodies are moved only by setPose and push dynamic ones aside.
  void setKinematic(BodyId body, bool kinematic);
  bool isKinematic(BodyId body) const;
  // Places a body at once and stops it (zero speeds, awake unless kinematic).
  void setPose(BodyId body, const Pose& pose);
  Pose pose(BodyId body) const;
  Vec3 linearVelocity(BodyId body) const;
  Vec3 angularVelocity(BodyId body) const;  // radians per second

  // True when the body has come to rest (static bodies always are).
  bool isSleeping(BodyId body) const;
  void wake(BodyId body);

  // Advances the simulation by seconds, in fixed steps; the remainder is carried over.
  void step(float seconds);
  double simulatedTime() const { return simulatedTime_; }

  // Pairs of bodies that touched during the last step() call (at any of its fixed steps).
  std::vector<Contact> contacts() const;
  bool touching(BodyId a, BodyId b) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  WorldOptions options_;
  double simulatedTime_ = 0;
};

}  // namespace platform::physics
