/*
 * Turns Euler angles, directions and quaternions into one another, with small float helpers beside
 * them. The functions share no state and can be called in any order. EulerToQuat and QuatToEuler
 * must use the same turn order, y then x then z, or angles stop surviving the round trip.
 * Directions too short to normalise give the identity, not NaN.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

Quat QuatIdentity() { return Quat(1.0f, 0.0f, 0.0f, 0.0f); }

Quat EulerToQuat(Vec3 d) {
  Vec3 r = glm::radians(d);
  return glm::angleAxis(r.y, kUp) * glm::angleAxis(r.x, kRight) * glm::angleAxis(r.z, kForward);
}

Vec3 QuatToEuler(Quat q) {
  // The rotation matrix is Ry * Rx * Rz; glm stores it column by column, so m[c][r].
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // Rounding can push the sine slightly past 1, where asin gives NaN.
  float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx), y, z;
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // looking straight up or down: roll folds into yaw
    // With pitch at 90 degrees only yaw minus roll can be recovered: yaw 50, roll 20 returns yaw
    // 30, roll 0.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  auto wrap = [](float deg) {
    deg = std::fmod(deg, 360.0f);
    if (deg < 0) deg += 360.0f;
    // A tiny negative angle plus 360 can round to 360 itself, outside the promised range.
    return deg >= 359.9995f ? 0.0f : deg;
  };
  return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  if (glm::dot(forward, forward) < 1e-12f) return QuatIdentity();
  Vec3 f = glm::normalize(forward);
  Vec3 r = glm::cross(up, f);
  if (glm::dot(r, r) < 1e-12f) r = glm::cross(Vec3(0, 0, -1), f);  // forward parallel to up
  r = glm::normalize(r);
  Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
  if (glm::dot(from, from) < 1e-12f || glm::dot(to, to) < 1e-12f) return QuatIdentity();
  Vec3 a = glm::normalize(from), b = glm::normalize(to);
  float c = glm::dot(a, b);
  if (c < -0.999999f) {  // opposite: turn half way round any axis at right angles
    Vec3 axis = glm::cross(kRight, a);
    if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(kUp, a);
    return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
  }
  Vec3 axis = glm::cross(a, b);
  // (1 + cos, cross) normalises to the half-angle quaternion: forward to right gives (1, 0, 1, 0),
  // a 90 degree turn about y.
  Quat q(1.0f + c, axis.x, axis.y, axis.z);
  return glm::normalize(q);
}

Quat Slerp(Quat a, Quat b, float t) { return glm::slerp(a, b, Clamp01(t)); }
float Distance(Vec3 a, Vec3 b) { return glm::distance(a, b); }
Vec3 Reflect(Vec3 d, Vec3 n) { return d - 2.0f * glm::dot(d, n) * n; }
int Clamp(int v, int lo, int hi) { return std::max(lo, std::min(hi, v)); }

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

bool Approximately(float a, float b) {
  // The strict < needs the denormal floor, or 0 would not equal 0.
  return std::abs(b - a) <
         std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::denorm_min() * 8.0f);
}

}  // namespace engine
