#include "game/racing/CourseSO.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/assets/Json.h"

namespace Game {
namespace {

constexpr float kPi = 3.14159265358979f;

}  // namespace

float CourseSO::lapLength() const { return 2.0f * straightLength + 2.0f * kPi * turnRadius; }

float CourseSO::Wrap(float along) const {
  float lap = lapLength();
  float w = std::fmod(along, lap);
  return w < 0.0f ? w + lap : w;
}

float CourseSO::AlongDelta(float a, float b) const {
  float lap = lapLength();
  float d = Wrap(a - b);
  return d > lap * 0.5f ? d - lap : d;
}

engine::Vec3 CourseSO::RawPoint(float s, float l) const {
  const float S = straightLength, R = turnRadius, r = R + l;
  if (s < S) return {r, 0.0f, -S * 0.5f + s};
  s -= S;
  if (s < kPi * R) {
    float t = s / R;
    return {r * std::cos(t), 0.0f, S * 0.5f + r * std::sin(t)};
  }
  s -= kPi * R;
  if (s < S) return {-r, 0.0f, S * 0.5f - s};
  s -= S;
  float t = kPi + s / R;
  return {r * std::cos(t), 0.0f, -S * 0.5f + r * std::sin(t)};
}

engine::Vec3 CourseSO::RawHeading(float s) const {
  const float S = straightLength, R = turnRadius;
  if (s < S) return {0.0f, 0.0f, 1.0f};
  s -= S;
  if (s < kPi * R) {
    float t = s / R;
    return {-std::sin(t), 0.0f, std::cos(t)};
  }
  s -= kPi * R;
  if (s < S) return {0.0f, 0.0f, -1.0f};
  s -= S;
  float t = kPi + s / R;
  return {-std::sin(t), 0.0f, std::cos(t)};
}

engine::Vec3 CourseSO::PointAt(float along, float lateral) const {
  return RawPoint(Wrap(along + startLine), lateral);
}

engine::Vec3 CourseSO::HeadingAt(float along) const { return RawHeading(Wrap(along + startLine)); }

engine::Vec2 CourseSO::Project(engine::Vec3 p) const {
  const float S = straightLength, R = turnRadius;
  float s, l;
  if (std::abs(p.z) <= S * 0.5f) {
    if (p.x >= 0.0f) {
      s = p.z + S * 0.5f;
      l = p.x - R;
    } else {
      s = S + kPi * R + (S * 0.5f - p.z);
      l = -p.x - R;
    }
  } else if (p.z > 0.0f) {
    float vx = p.x, vz = p.z - S * 0.5f;
    s = S + std::atan2(vz, vx) * R;
    l = std::sqrt(vx * vx + vz * vz) - R;
  } else {
    float vx = p.x, vz = p.z + S * 0.5f;
    float t = std::atan2(vz, vx) + 2.0f * kPi;  // pi..2pi below the bottom centre
    s = 2.0f * S + kPi * R + (t - kPi) * R;
    l = std::sqrt(vx * vx + vz * vz) - R;
  }
  return {Wrap(s - startLine), l};
}

float CourseSO::StallLateral(int stall) const {
  return (float(stall) - float(stalls - 1) * 0.5f) * stallSpacing;
}

void CourseSO::Read(const engine::JsonNode& node) {
  engine::JsonNode track = node["track"];
  straightLength = track.GetPositiveFloat("straightLength");
  turnRadius = track.GetPositiveFloat("turnRadius");
  trackWidth = track.GetPositiveFloat("width");
  if (trackWidth * 0.5f >= turnRadius) track["width"].Fail("half the width must be less than turnRadius");
  startLine = track.GetFloat("startLine");
  if (startLine < 0.0f || startLine >= straightLength) track["startLine"].Fail("must lie on the home straight");

  laps = node.GetInt("laps");
  if (laps < 1 || laps > 3) node["laps"].Fail("must be 1, 2 or 3");
  lastStretch = node.GetFloat("lastStretch");
  minMaxSpeed = ReadMinMax(node["minMaxSpeed"]);
  minMaxPosition = ReadMinMax(node["minMaxPosition"]);

  engine::JsonNode cps = node["checkpoints"];
  checkpoints.clear();
  for (const engine::JsonNode& cp : cps.Elements()) {
    float at = cp.AsFloat();
    if (at < 0.0f || at >= lapLength())
      cp.Fail(fmt::format("must lie within the lap, 0 to {:.1f}", lapLength()));
    if (!checkpoints.empty() && at <= checkpoints.back()) cp.Fail("checkpoints must be in running order");
    checkpoints.push_back(at);
  }
  if (checkpoints.size() < 2) cps.Fail("a lap needs at least two checkpoints");
  checkpointDepth = node.GetPositiveFloat("checkpointDepth");

  engine::JsonNode st = node["stalls"];
  stalls = st.GetInt("count");
  if (stalls < 1) st["count"].Fail("must be at least 1");
  stallsBehind = st.GetFloat("behindStartLine");
  stallSpacing = st.GetPositiveFloat("spacing");
  if (float(stalls - 1) * stallSpacing >= trackWidth) st["spacing"].Fail("the stalls do not fit across the track");

  engine::JsonNode fences = node["fences"];
  boundaryLayer = fences.GetInt("layer");
  if (boundaryLayer < 3 || boundaryLayer > 31) fences["layer"].Fail("must be a free layer, 3 to 31");
  fencePanel = fences.GetPositiveFloat("panelLength");
  fenceHeight = fences.GetPositiveFloat("height");

  engine::JsonNode targets = node["targets"];
  engine::JsonNode offsets = targets["offsets"];
  targetOffsets.clear();
  for (const engine::JsonNode& o : offsets.Elements()) {
    float v = o.AsFloat();
    if (std::abs(v) >= trackWidth * 0.5f) o.Fail("the point would lie outside the fences");
    targetOffsets.push_back(v);
  }
  if (targetOffsets.size() < 2) offsets.Fail("needs the player's point and at least one for the computer horses");
  targetLead = targets.GetPositiveFloat("lead");
  targetSpeed = targets.GetPositiveFloat("speed");
  targetMaxSpeed = targets.GetPositiveFloat("maxSpeed");
  pathStep = targets.GetPositiveFloat("pathStep");
}

}  // namespace Game
