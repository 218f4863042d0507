#pragma once
// Vector and rotation types of the engine. +z is forward, +x right, +y up.

#include <algorithm>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};

Quat QuatIdentity();
Quat EulerToQuat(Vec3 degrees);  // yaw about y, then pitch about x, then roll about z
Vec3 QuatToEuler(Quat q);        // degrees, each in [0, 360)
Quat LookRotation(Vec3 forward, Vec3 up = kUp);  // identity for a zero forward
Quat FromToRotation(Vec3 from, Vec3 to);         // shortest turn from one direction to another
Quat Slerp(Quat a, Quat b, float t);             // t clamped to [0, 1]
float Distance(Vec3 a, Vec3 b);
Vec3 Reflect(Vec3 direction, Vec3 normal);  // mirror about a unit normal
inline float Clamp(float v, float lo, float hi) { return std::max(lo, std::min(hi, v)); }
int Clamp(int v, int lo, int hi);
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
float MoveTowards(float current, float target, float maxDelta);
// Equal within a millionth of the larger of the two (and within a few of the smallest float at 0).
bool Approximately(float a, float b);

}  // namespace engine
