/*
 * Implements the vector and quaternion operations behind the transforms. Rotations are treated as
 * unit quaternions, in which q and -q mean the same rotation; results are renormalised where
 * rounding could build up. The product a * b applies b first, and euler and eulerAngles depend on
 * that same order, so they must be changed together.
 */
#include "platform/runtime/vec_math.h"

#include <algorithm>
#include <numbers>

namespace platform {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// Maps into [0, 360): -90 becomes 270. The last test is needed because a tiny negative value plus
// 360 can round to exactly 360.
float wrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0) wrapped += 360.0f;
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Vec3 Vec3::normalized() const {
  const float len = length();
  return len > 1e-6f ? *this / len : zero();
}

bool nearlyEqual(Vec3 a, Vec3 b, float epsilon) {
  return std::fabs(a.x - b.x) <= epsilon && std::fabs(a.y - b.y) <= epsilon && std::fabs(a.z - b.z) <= epsilon;
}

// A quaternion holds half the angle: 90 degrees around y gives about (0, 0.707, 0, 0.707).
Quat Quat::angleAxis(float angleDegrees, Vec3 axis) {
  const Vec3 n = axis.normalized();
  const float half = angleDegrees * kDegToRad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::euler(float xDegrees, float yDegrees, float zDegrees) {
  // Applied z first, then x, then y: q = qy * qx * qz.
  return angleAxis(yDegrees, Vec3::up()) * angleAxis(xDegrees, Vec3::right()) * angleAxis(zDegrees, Vec3::forward());
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
  const Vec3 f = forward.normalized();
  if (f == Vec3::zero()) return identity();
  Vec3 r = cross(up, f).normalized();
  // up parallel to forward leaves no right axis, so another helper axis is used. Looking straight
  // up, f = (0, 1, 0), world up would fail as well; the x axis then gives r = (0, 0, 1).
  if (r == Vec3::zero()) r = cross(std::fabs(f.y) < 0.99f ? Vec3::up() : Vec3::right(), f).normalized();
  const Vec3 u = cross(f, r);
  // Rotation matrix with columns r, u, f to quaternion.
  const float m00 = r.x, m01 = u.x, m02 = f.x;
  const float m10 = r.y, m11 = u.y, m12 = f.y;
  const float m20 = r.z, m21 = u.z, m22 = f.z;
  const float trace = m00 + m11 + m22;
  Quat q;
  // Each branch takes the root for a component that is large enough to divide by. A half turn
  // around y has trace -1 and m11 = 1, so the m11 branch runs with s = 4 and yields (0, 1, 0, 0).
  if (trace > 0) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

Vec3 Quat::eulerAngles() const {
  // Inverse of q = qy * qx * qz: the rotation matrix entry m12 = -sin(x).
  const Quat q = normalized();
  // Rounding can push the value slightly past 1, where asin would return NaN.
  const float sinX = std::clamp(2.0f * (q.w * q.x - q.y * q.z), -1.0f, 1.0f);
  float ex, ey, ez;
  // Here y and z turn around the same line and only their combination can be recovered: euler(90,
  // 50, 20) comes back as (90, 30, 0), the same rotation.
  if (std::fabs(sinX) > 0.9999f) {  // gimbal lock: fold z into y
    ex = std::copysign(90.0f, sinX);
    ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) * kRadToDeg;
    ez = 0;
  } else {
    ex = std::asin(sinX) * kRadToDeg;
    ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) * kRadToDeg;
    ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) * kRadToDeg;
  }
  return {wrapDegrees(ex), wrapDegrees(ey), wrapDegrees(ez)};
}

Quat Quat::normalized() const {
  const float len = std::sqrt(x * x + y * y + z * z + w * w);
  return len > 1e-9f ? Quat{x / len, y / len, z / len, w / len} : identity();
}

Quat operator*(Quat a, Quat b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates v with two cross products instead of q * v * inverse; correct only for a unit q.
Vec3 operator*(Quat q, Vec3 v) {
  const Vec3 u{q.x, q.y, q.z};
  const Vec3 t = cross(u, v) * 2.0f;
  return v + t * q.w + cross(u, t);
}

Quat slerp(Quat a, Quat b, float t) {
  float cosine = dot(a, b);
  // A negative dot product means the long way round; negating b keeps its rotation and selects the
  // shorter arc.
  if (cosine < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    cosine = -cosine;
  }
  // Below about 3.6 degrees apart sin(angle) nears 0 and the divisions lose precision, so a
  // normalised linear blend is used.
  if (cosine > 0.9995f) {
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
  }
  const float angle = std::acos(cosine);
  const float sa = std::sin((1 - t) * angle) / std::sin(angle);
  const float sb = std::sin(t * angle) / std::sin(angle);
  return Quat{a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb}.normalized();
}

float angleBetween(Quat a, Quat b) {
  // fabs treats q and -q alike, which limits the result to 0 to 180 degrees; min keeps rounding
  // from taking acos out of its domain.
  const float cosine = std::min(std::fabs(dot(a.normalized(), b.normalized())), 1.0f);
  return 2.0f * std::acos(cosine) * kRadToDeg;
}

bool nearlyEqual(Quat a, Quat b, float epsilon) {
  // epsilon applies to the cosine of half the angle, not to degrees: the default 1e-4 accepts
  // about 1.6 degrees.
  return 1.0f - std::fabs(dot(a.normalized(), b.normalized())) <= epsilon;
}

}  // namespace platform
