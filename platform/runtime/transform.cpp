/*
 * Converts between local and world space by recursing through the owner's parent. Only local
 * values are stored and nothing is cached, so moving a parent shows in its descendants at once,
 * and each world query costs one step per ancestor. The world setters convert against the current
 * parent, so the owner must be linked to its new parent before they are called.
 */
#include "platform/runtime/transform.h"

#include "platform/runtime/scene_object.h"

namespace platform {
namespace {

// Zero instead of infinity: a point on an axis scaled to 0 maps back to 0.
float safeInverse(float value) { return value != 0 ? 1.0f / value : 0.0f; }

}  // namespace

Transform* Transform::parent() const {
  SceneObject* parentObject = owner_.parent();
  return parentObject ? &parentObject->transform() : nullptr;
}

Vec3 Transform::position() const {
  const Transform* up = parent();
  return up ? up->transformPoint(position_) : position_;
}

Quat Transform::rotation() const {
  const Transform* up = parent();
  return up ? (up->rotation() * rotation_).normalized() : rotation_;
}

Vec3 Transform::lossyScale() const {
  const Transform* up = parent();
  return up ? scaled(up->lossyScale(), scale_) : scale_;
}

void Transform::setPosition(Vec3 worldPosition) {
  const Transform* up = parent();
  position_ = up ? up->inverseTransformPoint(worldPosition) : worldPosition;
}

void Transform::setRotation(Quat worldRotation) {
  const Transform* up = parent();
  rotation_ = (up ? up->rotation().inverse() * worldRotation : worldRotation).normalized();
}

Vec3 Transform::transformPoint(Vec3 local) const {
  const Vec3 inParent = position_ + rotation_ * scaled(scale_, local);
  const Transform* up = parent();
  return up ? up->transformPoint(inParent) : inParent;
}

// Undoes transformPoint in reverse order: ancestors, offset, rotation, scale. For a root at x = 1
// with scale 2 and no rotation, world x = 5 becomes 4, then 2.
Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  const Transform* up = parent();
  const Vec3 inParent = up ? up->inverseTransformPoint(world) : world;
  const Vec3 unrotated = rotation_.inverse() * (inParent - position_);
  return scaled(unrotated, {safeInverse(scale_.x), safeInverse(scale_.y), safeInverse(scale_.z)});
}

void Transform::lookAt(Vec3 worldTarget, Vec3 worldUp) {
  setRotation(Quat::lookRotation(worldTarget - position(), worldUp));
}

}  // namespace platform
