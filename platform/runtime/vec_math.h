#pragma once
// Small vector and rotation math for scene transforms: Vec2 for screen
// points, Vec3 for positions and scales, Quat for rotations. Angles in the
// Euler helpers are degrees, applied in the order z, then x, then y (the
// convention of the scene files and animations of the game).
#include <cmath>

namespace platform {

struct Vec2 {
  float x = 0, y = 0;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vec2 a, Vec2 b) = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;

  static constexpr Vec3 zero() { return {0, 0, 0}; }
  static constexpr Vec3 one() { return {1, 1, 1}; }
  static constexpr Vec3 up() { return {0, 1, 0}; }
  static constexpr Vec3 forward() { return {0, 0, 1}; }
  static constexpr Vec3 right() { return {1, 0, 0}; }

  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend Vec3 operator*(float s, Vec3 a) { return a * s; }
  friend Vec3 operator/(Vec3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
  Vec3& operator+=(Vec3 b) { return *this = *this + b; }
  Vec3& operator-=(Vec3 b) { return *this = *this - b; }
  friend bool operator==(Vec3 a, Vec3 b) = default;

  float length() const { return std::sqrt(x * x + y * y + z * z); }
  // The unit vector of the same direction; zero for a (near) zero vector.
  Vec3 normalized() const;
};

inline float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
// Component-wise product (scales).
inline Vec3 scaled(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
// True when every component differs by at most epsilon.
bool nearlyEqual(Vec3 a, Vec3 b, float epsilon = 1e-4f);

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  static constexpr Quat identity() { return {0, 0, 0, 1}; }
  // Rotation of angleDegrees around axis (normalised here).
  static Quat angleAxis(float angleDegrees, Vec3 axis);
  // Rotation by z degrees around z, then x around x, then y around y.
  static Quat euler(float xDegrees, float yDegrees, float zDegrees);
  static Quat euler(Vec3 degrees) { return euler(degrees.x, degrees.y, degrees.z); }
  // The rotation whose forward (+z) axis points along forward with its up axis
  // as close to up as possible; identity for a zero forward.
  static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());

  // Euler angles in degrees (each in [0, 360)) that euler() turns back into this rotation.
  Vec3 eulerAngles() const;
  Quat normalized() const;
  Quat inverse() const { return {-x, -y, -z, w}; }  // of a unit quaternion

  friend Quat operator*(Quat a, Quat b);
  friend Vec3 operator*(Quat q, Vec3 v);
  friend bool operator==(Quat a, Quat b) = default;
};

inline float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
// Spherical interpolation along the shorter arc.
Quat slerp(Quat a, Quat b, float t);
// The angle in degrees between two rotations.
float angleBetween(Quat a, Quat b);
// True when both describe the same rotation within epsilon (q and -q agree).
bool nearlyEqual(Quat a, Quat b, float epsilon = 1e-4f);

}  // namespace platform
