/*
 * Converts between world points and screen pixels, and finds where a ray meets a turned box.
 * project() and screenRay() share one focal length, so they undo each other for the same viewport.
 */
#include "platform/view/camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

// Dividing by 360 halves the angle and turns it into radians. At 90 degrees and height 600 this
// gives 300. The clamp keeps the tangent positive and finite.
float Camera::focalLength(float viewportHeight) const {
  const float half = std::clamp(fieldOfView, 1.0f, 179.0f) * std::numbers::pi_v<float> / 360.0f;
  return viewportHeight / 2 / std::tan(half);
}

std::optional<Vec3> Camera::project(Vec3 world, float viewportWidth, float viewportHeight) const {
  const Vec3 v = toView(world);
  // Tested before the divisions by z below.
  if (v.z < nearPlane) return std::nullopt;
  const float f = focalLength(viewportHeight);
  // Screen y grows downwards, hence the minus. With focal length 300 and width 800, a point 1
  // right and 2 ahead lands at x = 400 + 150 = 550. The third value is the depth, not a pixel.
  return Vec3{viewportWidth / 2 + v.x / v.z * f, viewportHeight / 2 - v.y / v.z * f, v.z};
}

Ray Camera::screenRay(float x, float y, float viewportWidth, float viewportHeight) const {
  const float f = focalLength(viewportHeight);
  const Vec3 local{(x - viewportWidth / 2) / f, (viewportHeight / 2 - y) / f, 1};
  return {position, (rotation * local).normalized()};
}

std::optional<float> intersectBox(const Ray& ray, Vec3 centre, Quat rotation, Vec3 size) {
  // In the box's own frame the test is against an axis-aligned slab on each axis.
  const Quat inverse = rotation.inverse();
  // Turning and shifting keep lengths, so a distance found in the box's frame also holds in the
  // world.
  const Vec3 origin = inverse * (ray.origin - centre), direction = inverse * ray.direction;
  const float o[3] = {origin.x, origin.y, origin.z}, d[3] = {direction.x, direction.y, direction.z};
  const float h[3] = {size.x / 2, size.y / 2, size.z / 2};
  float nearest = -1e30f, farthest = 1e30f;
  for (int axis = 0; axis < 3; ++axis) {
    // A ray parallel to the slab never crosses its faces: it misses when it starts outside, and
    // otherwise this axis sets no limit.
    if (std::fabs(d[axis]) < 1e-9f) {
      if (o[axis] < -h[axis] || o[axis] > h[axis]) return std::nullopt;
      continue;
    }
    float t0 = (-h[axis] - o[axis]) / d[axis], t1 = (h[axis] - o[axis]) / d[axis];
    if (t0 > t1) std::swap(t0, t1);
    // The ray is inside the box while it is inside all three slabs, so the latest entry and the
    // earliest exit count. From z = -5 along +z, a cube of size 2 at the origin gives 4 to 6.
    nearest = std::max(nearest, t0);
    farthest = std::min(farthest, t1);
    if (nearest > farthest) return std::nullopt;
  }
  if (farthest < 0) return std::nullopt;
  // A ray that starts inside the box has a negative entry and gets 0.
  return std::max(nearest, 0.0f);
}

}  // namespace platform
