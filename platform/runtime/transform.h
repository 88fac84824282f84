#pragma once
// Position, rotation and scale of a scene object relative to its parent, and
// the same in world space through the parent chain (computed on demand).
#include "platform/runtime/vec_math.h"

namespace platform {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& object() const { return owner_; }
  Transform* parent() const;

  Vec3 localPosition() const { return position_; }
  Quat localRotation() const { return rotation_; }
  Vec3 localScale() const { return scale_; }
  Vec3 localEulerAngles() const { return rotation_.eulerAngles(); }
  void setLocalPosition(Vec3 position) { position_ = position; }
  void setLocalRotation(Quat rotation) { rotation_ = rotation.normalized(); }
  void setLocalScale(Vec3 scale) { scale_ = scale; }
  void setLocalEulerAngles(Vec3 degrees) { rotation_ = Quat::euler(degrees); }

  Vec3 position() const;  // world space
  Quat rotation() const;
  // The product of the scales up the chain (exact without rotated non-uniform parents).
  Vec3 lossyScale() const;
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  void setPosition(Vec3 worldPosition);
  void setRotation(Quat worldRotation);
  void setEulerAngles(Vec3 worldDegrees) { setRotation(Quat::euler(worldDegrees)); }

  Vec3 forward() const { return rotation() * Vec3::forward(); }
  Vec3 up() const { return rotation() * Vec3::up(); }
  Vec3 right() const { return rotation() * Vec3::right(); }

  // A point given in this object's space, in world space; and back.
  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  // A direction (rotation only) to world space and back.
  Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 inverseTransformDirection(Vec3 world) const { return rotation().inverse() * world; }

  void translate(Vec3 worldOffset) { setPosition(position() + worldOffset); }
  void lookAt(Vec3 worldTarget, Vec3 worldUp = Vec3::up());

 private:
  SceneObject& owner_;
  Vec3 position_ = Vec3::zero();
  Quat rotation_ = Quat::identity();
  Vec3 scale_ = Vec3::one();
};

}  // namespace platform
