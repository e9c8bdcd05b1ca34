/*
 * Builds rotations from Euler degrees, takes them apart in the same order and applies them to
 * vectors. The formulas expect unit quaternions.
 */
#include "platform/engine/math.h"

#include <numbers>

namespace orvo::engine {
namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  // fmod keeps the sign of its input, so -90 becomes 270 here.
  if (d < 0) d += 360.0f;
  // Float noise just below zero would otherwise read as almost 360 degrees.
  if (d >= 360.0f - 1e-4f) d = 0;
  return d;
}

Quaternion AxisAngle(float ax, float ay, float az, float degrees) {
  // A quaternion holds half the turn: 90 degrees gives a sine and cosine of 45, about 0.707 each.
  const float half = degrees * kDegToRad * 0.5f;
  const float s = std::sin(half);
  return {ax * s, ay * s, az * s, std::cos(half)};
}
}  // namespace

Quaternion Quaternion::Euler(Vector3 d) {
  // Y * X * Z: Z is applied first.
  return AxisAngle(0, 1, 0, d.y) * AxisAngle(1, 0, 0, d.x) * AxisAngle(0, 0, 1, d.z);
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::Rotate(Vector3 v) const {
  const Quaternion p{v.x, v.y, v.z, 0};
  // Inverse only flips the vector part, so a quaternion that is not of unit length would also
  // scale the result.
  const Quaternion r = (*this) * p * Inverse();
  return {r.x, r.y, r.z};
}

Vector3 Quaternion::EulerAngles() const {
  // Inverse of Y * X * Z.
  const float sinX = 2.0f * (w * x - y * z);
  float ex, ey, ez;
  // With X near 90 or -90 degrees, Y and Z turn about the same line and cannot be told apart. The
  // whole turn goes to Y, and asin is spared an input beyond 1.
  if (std::fabs(sinX) >= 0.99999f) {
    ex = std::copysign(90.0f, sinX);
    ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRadToDeg;
    ez = 0;
  } else {
    ex = std::asin(sinX) * kRadToDeg;
    ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
    ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
  }
  return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

bool Quaternion::Approximately(const Quaternion& a, const Quaternion& b, float tolerance) {
  const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  return std::fabs(std::fabs(dot) - 1.0f) <= tolerance;
}

}  // namespace orvo::engine
