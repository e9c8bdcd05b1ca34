#pragma once
// Small value types of the 2D runtime. Rotations are quaternions; authors and the game speak in
// Euler degrees, applied in Z, X, Y order as 2D engines conventionally do.
#include <cmath>

namespace orvo::engine {

struct Vector2 {
  float x = 0, y = 0;
  friend bool operator==(const Vector2&, const Vector2&) = default;
  Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  Vector2 operator*(float s) const { return {x * s, y * s}; }
  float Magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  friend bool operator==(const Vector3&, const Vector3&) = default;
  Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  Vector3 Scaled(Vector3 o) const { return {x * o.x, y * o.y, z * o.z}; }
  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  Vector2 xy() const { return {x, y}; }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
};

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  friend bool operator==(const Quaternion&, const Quaternion&) = default;

  static Quaternion Identity() { return {}; }
  // Euler angles in degrees, applied Z first, then X, then Y.
  static Quaternion Euler(Vector3 degrees);
  Vector3 EulerAngles() const;  // degrees, each in [0, 360)
  Quaternion operator*(const Quaternion& o) const;
  Vector3 Rotate(Vector3 v) const;
  Quaternion Inverse() const { return {-x, -y, -z, w}; }
  // Equal as rotations (q and -q are the same rotation), within a small tolerance.
  static bool Approximately(const Quaternion& a, const Quaternion& b, float tolerance = 1e-5f);
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

inline bool Approximately(float a, float b, float tolerance = 1e-5f) { return std::fabs(a - b) <= tolerance; }

}  // namespace orvo::engine
