/*
 * Wraps a Bullet world behind integer body ids. Adding a body stores its shape and rigid body in
 * Impl and returns their index, which Bullet also carries as the user index so that contacts can
 * be mapped back to ids. step() turns the caller's time into fixed steps; after each one it
 * gathers touching pairs and tracks how long bodies have been slow. The contact queries read what
 * the last step() call gathered.
 */
#include "platform/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cassert>

namespace platform::physics {
namespace {

btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
Vec3 fromBt(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
Quat fromBt(const btQuaternion& q) { return {float(q.x()), float(q.y()), float(q.z()), float(q.w())}; }

}  // namespace

struct PhysicsWorld::Impl {
  struct Body {
    // Declared before rigid, so the rigid body, which points at the shape, is destroyed first.
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btRigidBody> rigid;
    // Keeps the given mass while the body is kinematic and Bullet's own mass is zero, so
    // setKinematic can restore it.
    float mass = 0;  // 0: static
    bool kinematic = false;
    float restTime = 0;
  };

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  // Holds pointers to the four objects above, so they must be declared before it and outlive it.
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<Body> bodies;
  std::vector<Contact> contacts;  // of the last step() call
  float carried = 0;

  // Adds the pairs touching now to contacts (one entry per pair).
  void collectContacts(float margin) {
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
      const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
      Contact contact;
      bool touching = false;
      for (int k = 0; k < manifold->getNumContacts(); ++k) {
        const btManifoldPoint& point = manifold->getContactPoint(k);
        // Bullet also keeps points of shapes that are merely near. Gaps up to two margins count as
        // touching: with the default 0.001, a point at 0.0015 counts and one at 0.003 does not.
        if (point.getDistance() > margin * 2) continue;
        if (!touching) contact.point = fromBt(point.getPositionWorldOnA());
        touching = true;
        contact.impulse = std::max(contact.impulse, float(point.getAppliedImpulse()));
      }
      if (!touching) continue;
      contact.a = manifold->getBody0()->getUserIndex();
      contact.b = manifold->getBody1()->getUserIndex();
      // Bullet may report the bodies in either order; sorted ids give each pair a single entry.
      if (contact.a > contact.b) std::swap(contact.a, contact.b);
      // A pair already recorded, by an earlier fixed step or another manifold, keeps its first
      // point and takes the larger impulse.
      auto known = std::find_if(contacts.begin(), contacts.end(),
                                [&](const Contact& c) { return c.a == contact.a && c.b == contact.b; });
      if (known == contacts.end()) contacts.push_back(contact);
      else known->impulse = std::max(known->impulse, contact.impulse);
    }
  }

  ~Impl() {
    // Being declared later, bodies is destroyed before world, so the world has to let go of the
    // rigid bodies here.
    for (Body& body : bodies) world.removeRigidBody(body.rigid.get());
  }

  // The reference lasts until the next add(), which may move the vector's elements; the
  // btRigidBody it owns does not move.
  Body& at(BodyId id) {
    assert(id >= 0 && std::size_t(id) < bodies.size() && "unknown body id");
    return bodies[std::size_t(id)];
  }
  const Body& at(BodyId id) const {
    assert(id >= 0 && std::size_t(id) < bodies.size() && "unknown body id");
    return bodies[std::size_t(id)];
  }

  // Mass 0 skips the inertia and makes the body static in Bullet.
  BodyId add(std::unique_ptr<btCollisionShape> shape, float mass, const btTransform& pose, Surface surface,
             float margin) {
    shape->setMargin(margin);
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
    info.m_startWorldTransform = pose;
    info.m_friction = surface.friction;
    info.m_restitution = surface.restitution;
    auto rigid = std::make_unique<btRigidBody>(info);
    // Bodies are never erased, so an id remains the body's index.
    const BodyId id = static_cast<BodyId>(bodies.size());
    rigid->setUserIndex(id);
    world.addRigidBody(rigid.get());
    bodies.push_back({std::move(shape), std::move(rigid), mass, false, 0});
    return id;
  }
};

PhysicsWorld::PhysicsWorld(WorldOptions options) : impl_(std::make_unique<Impl>()), options_(options) {
  impl_->world.setGravity(toBt(options.gravity));
}

// Defined here because destroying impl_ needs the complete Impl, which the header only declares.
PhysicsWorld::~PhysicsWorld() = default;

BodyId PhysicsWorld::addBox(const BoxBody& body) {
  btTransform pose(toBt(body.rotation.normalized()), toBt(body.position));
  auto shape = std::make_unique<btBoxShape>(toBt(body.size * 0.5f));
  // Mass 0 would mean a static body, so a tiny positive mass keeps the box dynamic.
  const BodyId id =
      impl_->add(std::move(shape), std::max(body.mass, 1e-6f), pose, body.surface, options_.collisionMargin);
  btRigidBody& rigid = *impl_->at(id).rigid;
  rigid.setDamping(body.linearDamping, body.angularDamping);
  rigid.setSleepingThresholds(options_.sleepLinearSpeed, options_.sleepAngularSpeed);
  return id;
}

BodyId PhysicsWorld::addStaticPlane(Vec3 normal, float offset, Surface surface) {
  auto shape = std::make_unique<btStaticPlaneShape>(toBt(normal.normalized()), offset);
  return impl_->add(std::move(shape), 0, btTransform::getIdentity(), surface, 0);
}

BodyId PhysicsWorld::addStaticBox(Vec3 centre, Vec3 size, Quat rotation, Surface surface) {
  auto shape = std::make_unique<btBoxShape>(toBt(size * 0.5f));
  return impl_->add(std::move(shape), 0, btTransform(toBt(rotation.normalized()), toBt(centre)), surface,
                    options_.collisionMargin);
}

void PhysicsWorld::applyImpulse(BodyId body, Vec3 impulse) {
  btRigidBody& rigid = *impl_->at(body).rigid;
  // Bullet does not move a sleeping body, so it is woken before its speed changes, and its rest
  // time starts again.
  rigid.activate(true);
  impl_->at(body).restTime = 0;
  rigid.applyCentralImpulse(toBt(impulse));
}

void PhysicsWorld::applyTorqueImpulse(BodyId body, Vec3 impulse) {
  btRigidBody& rigid = *impl_->at(body).rigid;
  rigid.activate(true);
  impl_->at(body).restTime = 0;
  rigid.applyTorqueImpulse(toBt(impulse));
}

void PhysicsWorld::applyTorque(BodyId body, Vec3 torque) {
  btRigidBody& rigid = *impl_->at(body).rigid;
  rigid.activate(true);
  rigid.applyTorque(toBt(torque));
}

void PhysicsWorld::setKinematic(BodyId id, bool kinematic) {
  Impl::Body& body = impl_->at(id);
  if (body.mass <= 0 || body.kinematic == kinematic) return;
  btRigidBody& rigid = *body.rigid;
  // Bullet chooses a body's collision group and whether it gets gravity when it is added, so the
  // body leaves the world before its kind changes and is added again afterwards.
  impl_->world.removeRigidBody(&rigid);
  body.kinematic = kinematic;
  rigid.setLinearVelocity({0, 0, 0});
  rigid.setAngularVelocity({0, 0, 0});
  if (kinematic) {
    rigid.setCollisionFlags(rigid.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    rigid.setMassProps(0, {0, 0, 0});
    // Bullet must not put a kinematic body to sleep, or it would stop following its poses.
    rigid.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    rigid.setCollisionFlags(rigid.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    btVector3 inertia;
    // The switch to kinematic zeroed mass and inertia, so both are rebuilt from the stored mass
    // and the shape.
    body.shape->calculateLocalInertia(body.mass, inertia);
    rigid.setMassProps(body.mass, inertia);
    rigid.forceActivationState(ACTIVE_TAG);
    body.restTime = 0;
  }
  rigid.updateInertiaTensor();
  impl_->world.addRigidBody(&rigid);
}

bool PhysicsWorld::isKinematic(BodyId body) const { return impl_->at(body).kinematic; }

void PhysicsWorld::setPose(BodyId id, const Pose& pose) {
  Impl::Body& body = impl_->at(id);
  btRigidBody& rigid = *body.rigid;
  const btTransform transform(toBt(pose.rotation.normalized()), toBt(pose.position));
  rigid.setWorldTransform(transform);
  // Bullet derives a kinematic body's speed from the difference between these two transforms;
  // setting both makes the move a jump without speed.
  rigid.setInterpolationWorldTransform(transform);
  rigid.setLinearVelocity({0, 0, 0});
  rigid.setAngularVelocity({0, 0, 0});
  rigid.clearForces();
  body.restTime = 0;
  if (body.mass > 0 && !body.kinematic) rigid.activate(true);
  // Brings the broadphase box to the new pose now instead of at the next step.
  impl_->world.updateSingleAabb(&rigid);
}

Pose PhysicsWorld::pose(BodyId body) const {
  const btTransform& t = impl_->at(body).rigid->getWorldTransform();
  return {fromBt(t.getOrigin()), fromBt(t.getRotation())};
}

Vec3 PhysicsWorld::linearVelocity(BodyId body) const { return fromBt(impl_->at(body).rigid->getLinearVelocity()); }

Vec3 PhysicsWorld::angularVelocity(BodyId body) const { return fromBt(impl_->at(body).rigid->getAngularVelocity()); }

bool PhysicsWorld::isSleeping(BodyId id) const {
  const Impl::Body& body = impl_->at(id);
  if (body.mass <= 0) return true;
  if (body.kinematic) return false;
  return body.rigid->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::wake(BodyId body) {
  impl_->at(body).rigid->activate(true);
  impl_->at(body).restTime = 0;
}

void PhysicsWorld::step(float seconds) {
  impl_->carried += std::max(0.0f, seconds);
  int steps = 0;
  // A small tolerance keeps a frame of exactly n fixed steps from losing one to rounding.
  const float dt = options_.fixedStep;
  // Cleared even when too little time has gathered for a fixed step, so such a call leaves no
  // contacts.
  impl_->contacts.clear();
  // The tolerance can leave carried slightly below zero; the next call's time makes up for it.
  while (impl_->carried >= dt * 0.999f && steps < options_.maxSubSteps) {
    // With 0 substeps Bullet advances by exactly dt and leaves the time keeping to carried.
    impl_->world.stepSimulation(dt, 0, dt);
    impl_->carried -= dt;
    simulatedTime_ += dt;
    ++steps;
    // Gathered after each fixed step, or a touch that ends before the last one would be missed.
    impl_->collectContacts(options_.collisionMargin);
    for (Impl::Body& body : impl_->bodies) {
      if (body.mass <= 0 || body.kinematic) continue;
      btRigidBody& rigid = *body.rigid;
      if (rigid.getActivationState() == ISLAND_SLEEPING) continue;
      const bool slow = rigid.getLinearVelocity().length() < options_.sleepLinearSpeed &&
                        rigid.getAngularVelocity().length() < options_.sleepAngularSpeed;
      // One fast step restarts the count: with the defaults, sleep takes about 60 slow steps in a
      // row (0.25 s at 1/240 s).
      body.restTime = slow ? body.restTime + dt : 0;
      if (body.restTime >= options_.sleepDelay) {
        rigid.setLinearVelocity({0, 0, 0});
        rigid.setAngularVelocity({0, 0, 0});
        rigid.forceActivationState(ISLAND_SLEEPING);
      }
    }
  }
  // Drops the backlog after a long frame. With the defaults, a 0.1 s call runs 16 steps (0.067 s),
  // and of the 0.033 s left only one step's worth is kept.
  if (steps == options_.maxSubSteps) impl_->carried = std::min(impl_->carried, dt);
  impl_->world.clearForces();
}

std::vector<Contact> PhysicsWorld::contacts() const { return impl_->contacts; }

bool PhysicsWorld::touching(BodyId a, BodyId b) const {
  // Contacts are stored with the smaller id first, so the arguments may come in either order.
  if (a > b) std::swap(a, b);
  for (const Contact& contact : impl_->contacts)
    if (contact.a == a && contact.b == b) return true;
  return false;
}

}  // namespace platform::physics
