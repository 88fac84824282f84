#pragma once
// A perspective camera: it looks along its rotation's forward axis (+z), with
// +y up and +x to the right, and a vertical field of view.
#include <optional>

#include "platform/runtime/vec_math.h"

namespace platform {

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length
};

struct Camera {
  Vec3 position;
  Quat rotation = Quat::identity();
  float fieldOfView = 60;  // vertical, degrees
  float nearPlane = 0.05f;
  float farPlane = 1000;

  // A world point in the camera's space (z = distance along the view).
  Vec3 toView(Vec3 world) const { return rotation.inverse() * (world - position); }
  // Pixels per unit at distance 1 for a viewport of the given height.
  float focalLength(float viewportHeight) const;
  // Screen pixel (origin top left) of a world point; none behind the near plane.
  std::optional<Vec3> project(Vec3 world, float viewportWidth, float viewportHeight) const;
  // The ray from the camera through a screen pixel.
  Ray screenRay(float x, float y, float viewportWidth, float viewportHeight) const;
};

// Distance along the ray to an oriented box (centre, rotation, full size);
// none when it misses or the box is behind.
std::optional<float> intersectBox(const Ray& ray, Vec3 centre, Quat rotation, Vec3 size);

}  // namespace platform
