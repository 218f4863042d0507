#include "game/racing/CourseSO.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <fmt/format.h>

#include "engine/assets/Json.h"

namespace Game {
namespace {

constexpr float kPi = 3.14159265358979f;

// Upper bounds of course content. The scene makes objects and mesh pieces in proportion to these
// values, so one mistyped number (a panel of 1e-6, a straight of 1e8) would otherwise ask for
// gigabytes at start-up; well beyond any course a designer would draw.
constexpr float kMaxLength = 5000.0f;    // a straight or a bend's radius
constexpr float kMaxWidth = 200.0f;
constexpr std::size_t kMaxSegments = 256;
constexpr std::size_t kMaxCheckpoints = 256;
constexpr int kMaxStalls = 64;
constexpr std::size_t kMaxTargets = 64;
constexpr float kMaxPieces = 20000.0f;  // fence panels, or path points, on one lap

float PositiveAtMost(const engine::JsonNode& node, std::string_view key, float max) {
  float value = node.GetPositiveFloat(key);
  if (!(value <= max)) node[key].Fail(fmt::format("must be at most {}", max));
  return value;
}

// How many pieces of `piece` length a lap makes; fails on the field when that is beyond bounds.
void PiecesPerLap(const engine::JsonNode& node, std::string_view key, float lap, float piece, int lines,
                  const char* what) {
  float count = float(lines) * lap / piece;
  if (!(count <= kMaxPieces))
    node[key].Fail(fmt::format("makes {:.0f} {} on a lap of {:.0f}; at most {:.0f}", count, what, lap, kMaxPieces));
}

}  // namespace

float CourseSO::lapLength() const { return lapLength_; }

float CourseSO::Wrap(float along) const {
  float lap = lapLength();
  if (lap <= 0.0f) return 0.0f;
  float w = std::fmod(along, lap);
  return w < 0.0f ? w + lap : w;
}

float CourseSO::AlongDelta(float a, float b) const {
  float lap = lapLength();
  float d = Wrap(a - b);
  return d > lap * 0.5f ? d - lap : d;
}

namespace {

// Running direction and its right-hand side for a heading angle: heading 0 runs along +z, and a
// left turn raises the angle.
engine::Vec3 Forward(float a) { return {-std::sin(a), 0.0f, std::cos(a)}; }
engine::Vec3 Right(float a) { return {std::cos(a), 0.0f, std::sin(a)}; }
float Side(const CourseSO::Segment& g) { return g.turn >= 0.0f ? 1.0f : -1.0f; }
// The centre a bend turns round.
engine::Vec3 BendCentre(const CourseSO::Segment& g) { return g.start - Side(g) * g.radius * Right(g.heading); }

}  // namespace

const CourseSO::Segment& CourseSO::SegmentAt(float& s) const {
  for (std::size_t i = 0; i + 1 < segments.size(); ++i)
    if (s < segments[i + 1].along) {
      s -= segments[i].along;
      return segments[i];
    }
  s -= segments.back().along;
  return segments.back();
}

engine::Vec3 CourseSO::RawPoint(float s, float l) const {
  if (segments.empty()) return engine::Vec3{0.0f};
  const Segment& g = SegmentAt(s);
  if (g.turn == 0.0f) return g.start + s * Forward(g.heading) + l * Right(g.heading);
  float a = g.heading + Side(g) * s / g.radius;
  return BendCentre(g) + (Side(g) * g.radius + l) * Right(a);
}

engine::Vec3 CourseSO::RawHeading(float s) const {
  if (segments.empty()) return {0.0f, 0.0f, 1.0f};
  const Segment& g = SegmentAt(s);
  if (g.turn == 0.0f) return Forward(g.heading);
  return Forward(g.heading + Side(g) * s / g.radius);
}

engine::Vec3 CourseSO::PointAt(float along, float lateral) const {
  return RawPoint(Wrap(along + startLine), lateral);
}

engine::Vec3 CourseSO::HeadingAt(float along) const { return RawHeading(Wrap(along + startLine)); }

engine::Vec2 CourseSO::Project(engine::Vec3 p) const {
  p.y = 0.0f;
  // Keyed on the exact position: the same position gives the same answer.
  std::uint32_t x, z;
  std::memcpy(&x, &p.x, sizeof x);
  std::memcpy(&z, &p.z, sizeof z);
  Projected& slot = recent_[((x * 2654435761u) ^ (z * 2246822519u)) >> 26];
  if (!slot.known || std::memcmp(&slot.x, &p.x, sizeof x) != 0 || std::memcmp(&slot.z, &p.z, sizeof z) != 0) {
    slot.x = p.x;
    slot.z = p.z;
    slot.nearest = Nearest(p);
    slot.known = true;
  }
  return {Wrap(slot.nearest.x - startLine), slot.nearest.y};
}

engine::Vec2 CourseSO::Nearest(engine::Vec3 p) const {
  // The nearest point of the centre line over every segment; the first of equally near ones.
  // A segment that cannot come nearer than one already measured is left out (the slack covers
  // rounding), so the answer is the one the full walk gives.
  const bool framed = frames_.size() == segments.size();
  auto exact = [&](std::size_t i, float& t, float& lateral) {
    const Segment& g = segments[i];
    engine::Vec3 on;
    if (g.turn == 0.0f) {
      engine::Vec3 forward = framed ? frames_[i].forward : Forward(g.heading);
      engine::Vec3 d = p - g.start;
      t = std::clamp(glm::dot(d, forward), 0.0f, g.length);
      on = g.start + t * forward;
      lateral = glm::dot(p - on, framed ? frames_[i].right : Right(g.heading));
    } else {
      float side = Side(g);
      engine::Vec3 centre = framed ? frames_[i].centre : BendCentre(g);
      engine::Vec3 v = p - centre;
      // The direction from the centre to the point is the heading's right side (left bend) or
      // its left side (right bend).
      float a = std::atan2(side * v.z, side * v.x);
      float turned = std::fmod(side * (a - g.heading), 2.0f * kPi);
      if (turned < 0.0f) turned += 2.0f * kPi;
      t = turned * g.radius;
      if (t > g.length) t = (t - g.length) < (2.0f * kPi * g.radius - t) ? g.length : 0.0f;
      engine::Vec3 across = Right(g.heading + side * t / g.radius);
      on = centre + side * g.radius * across;
      lateral = glm::dot(p - on, across);
    }
    return glm::length(p - on);
  };
  float bestDistance = 1e30f, bestAlong = 0.0f, bestLateral = 0.0f;
  auto take = [&](std::size_t i, float distance, float t, float lateral) {
    if (distance < bestDistance) {
      bestDistance = distance;
      bestAlong = segments[i].along + t;
      bestLateral = lateral;
    }
  };
  if (segments.empty()) return {0.0f, 0.0f};
  if (!framed) {
    for (std::size_t i = 0; i < segments.size(); ++i) {
      float t, lateral;
      float distance = exact(i, t, lateral);
      take(i, distance, t, lateral);
    }
    return {bestAlong, bestLateral};
  }
  // How near each segment could come: no nearer than its bounding disc, nor (a bend) than the
  // circle it lies on. The segment that could come nearest is measured first; its distance
  // bounds the rest.
  closeness_.resize(segments.size());
  std::size_t first = 0;
  float firstLow = 0.0f;  // closeness_[first], held apart so no step waits on the one before
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const SegmentFrame& f = frames_[i];
    float low = glm::length(p - f.middle) - f.reach;
    if (segments[i].turn != 0.0f) low = std::max(low, std::abs(glm::length(p - f.centre) - segments[i].radius));
    closeness_[i] = low;
    if (i == 0 || low < firstLow) {
      first = i;
      firstLow = low;
    }
  }
  float firstT, firstLateral;
  float firstDistance = exact(first, firstT, firstLateral);
  float bound = firstDistance + 0.01f + firstDistance * 1e-4f;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    if (i == first) {
      take(i, firstDistance, firstT, firstLateral);
      continue;
    }
    if (closeness_[i] > bound) continue;
    float t, lateral;
    float distance = exact(i, t, lateral);
    take(i, distance, t, lateral);
  }
  return {bestAlong, bestLateral};
}

engine::Vec2 CourseSO::HalfExtent() const { return halfExtent_; }

void CourseSO::SetStadium(float straight, float radius) {
  straightLength = straight;
  turnRadius = radius;
  stadium = true;
  segments.clear();
  for (int i = 0; i < 2; ++i) {
    segments.push_back(Segment{straight, 0.0f, 0.0f});
    segments.push_back(Segment{kPi * radius, kPi, radius});
  }
  Layout();
}

std::string CourseSO::Layout() {
  engine::Vec3 at{0.0f};
  float heading = 0.0f, along = 0.0f;
  engine::Vec3 lo{1e30f}, hi{-1e30f};
  auto extend = [&](engine::Vec3 q) {
    lo = glm::min(lo, q);
    hi = glm::max(hi, q);
  };
  for (Segment& g : segments) {
    g.start = at;
    g.heading = heading;
    g.along = along;
    // Walk the piece in short steps for its extent.
    int steps = std::max(1, int(g.length / 2.0f));
    for (int k = 0; k <= steps; ++k) {
      float s = g.length * float(k) / float(steps);
      extend(g.turn == 0.0f ? g.start + s * Forward(g.heading)
                            : BendCentre(g) + Side(g) * g.radius * Right(g.heading + Side(g) * s / g.radius));
    }
    if (g.turn == 0.0f) {
      at = g.start + g.length * Forward(g.heading);
    } else {
      heading += g.turn;
      at = BendCentre(g) + Side(g) * g.radius * Right(heading);
    }
    along += g.length;
  }
  lapLength_ = along;
  // Centre the course on the origin.
  engine::Vec3 middle = (lo + hi) * 0.5f;
  middle.y = 0.0f;
  for (Segment& g : segments) g.start -= middle;
  halfExtent_ = {(hi.x - lo.x) * 0.5f, (hi.z - lo.z) * 0.5f};
  frames_.clear();
  for (const Segment& g : segments) {
    SegmentFrame f;
    f.forward = Forward(g.heading);
    f.right = Right(g.heading);
    if (g.turn == 0.0f) {
      f.middle = g.start + g.length * 0.5f * f.forward;
      f.reach = g.length * 0.5f;
    } else {
      f.centre = BendCentre(g);
      // Every point of an arc lies within twice the radius times the sine of a quarter of its
      // turn from the arc's middle point.
      float half = std::abs(g.turn) * 0.5f;
      f.middle = f.centre + Side(g) * g.radius * Right(g.heading + Side(g) * half);
      f.reach = std::abs(g.turn) >= kPi ? 2.0f * g.radius : 2.0f * g.radius * std::sin(half * 0.5f);
    }
    f.reach = f.reach * 1.001f + 0.01f;  // slack for rounding
    frames_.push_back(f);
  }
  for (Projected& r : recent_) r.known = false;
  float gap = glm::length(at - segments.front().start - middle);
  float turned = heading / (2.0f * kPi);
  if (std::abs(std::abs(turned) - 1.0f) > 1e-3f)
    return fmt::format("the bends turn {:.0f} degrees in all; a closed track turns 360", glm::degrees(heading));
  if (gap > 0.5f) return fmt::format("the track does not close: its end is {:.1f} from its start", gap);
  return "";
}

float CourseSO::StallLateral(int stall) const {
  return (float(stall) - float(stalls - 1) * 0.5f) * stallSpacing;
}

void CourseSO::Read(const engine::JsonNode& node) {
  engine::JsonNode track = node["track"];
  trackWidth = PositiveAtMost(track, "width", kMaxWidth);
  if (track.Has("segments")) {
    stadium = false;
    segments.clear();
    engine::JsonNode list = track["segments"];
    for (const engine::JsonNode& piece : list.Elements()) {
      Segment g;
      if (piece.Has("straight")) {
        g.length = PositiveAtMost(piece, "straight", kMaxLength);
      } else {
        float degrees = piece.GetFloat("turn");
        if (degrees == 0.0f || std::abs(degrees) > 360.0f) piece["turn"].Fail("a bend turns between 0 and 360 degrees");
        g.turn = glm::radians(degrees);
        g.radius = PositiveAtMost(piece, "radius", kMaxLength);
        if (trackWidth * 0.5f + 1.0f >= g.radius) piece["radius"].Fail("the bend is too tight for the track's width");
        g.length = std::abs(g.turn) * g.radius;
      }
      segments.push_back(g);
      if (segments.size() > kMaxSegments) list.Fail(fmt::format("at most {} pieces", kMaxSegments));
    }
    if (segments.size() < 2) list.Fail("a track needs at least two pieces");
    if (segments.front().turn != 0.0f) list[std::size_t(0)].Fail("the track must begin with a straight (the start)");
    straightLength = segments.front().length;
    turnRadius = 1e30f;
    for (const Segment& g : segments)
      if (g.turn != 0.0f) turnRadius = std::min(turnRadius, g.radius);
    if (turnRadius > 1e29f) list.Fail("a closed track needs bends");
    if (std::string fault = Layout(); !fault.empty()) list.Fail(fault);
  } else {
    float straight = PositiveAtMost(track, "straightLength", kMaxLength);
    float radius = PositiveAtMost(track, "turnRadius", kMaxLength);
    if (trackWidth * 0.5f >= radius) track["width"].Fail("half the width must be less than turnRadius");
    SetStadium(straight, radius);
  }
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
    if (checkpoints.size() > kMaxCheckpoints) cps.Fail(fmt::format("at most {} checkpoints", kMaxCheckpoints));
  }
  if (checkpoints.size() < 2) cps.Fail("a lap needs at least two checkpoints");
  checkpointDepth = node.GetPositiveFloat("checkpointDepth");

  engine::JsonNode st = node["stalls"];
  stalls = st.GetInt("count");
  if (stalls < 1 || stalls > kMaxStalls) st["count"].Fail(fmt::format("must be 1 to {}", kMaxStalls));
  stallsBehind = st.GetFloat("behindStartLine");
  stallSpacing = st.GetPositiveFloat("spacing");
  if (float(stalls - 1) * stallSpacing >= trackWidth) st["spacing"].Fail("the stalls do not fit across the track");

  engine::JsonNode fences = node["fences"];
  boundaryLayer = fences.GetInt("layer");
  if (boundaryLayer < 3 || boundaryLayer > 31) fences["layer"].Fail("must be a free layer, 3 to 31");
  fencePanel = fences.GetPositiveFloat("panelLength");
  PiecesPerLap(fences, "panelLength", lapLength(), fencePanel, 2, "fence panels");
  fenceHeight = fences.GetPositiveFloat("height");

  engine::JsonNode targets = node["targets"];
  engine::JsonNode offsets = targets["offsets"];
  targetOffsets.clear();
  for (const engine::JsonNode& o : offsets.Elements()) {
    float v = o.AsFloat();
    if (std::abs(v) >= trackWidth * 0.5f) o.Fail("the point would lie outside the fences");
    targetOffsets.push_back(v);
    if (targetOffsets.size() > kMaxTargets) offsets.Fail(fmt::format("at most {} points", kMaxTargets));
  }
  if (targetOffsets.size() < 2) offsets.Fail("needs the player's point and at least one for the computer horses");
  targetLead = targets.GetPositiveFloat("lead");
  targetSpeed = targets.GetPositiveFloat("speed");
  targetMaxSpeed = targets.GetPositiveFloat("maxSpeed");
  pathStep = targets.GetPositiveFloat("pathStep");
  PiecesPerLap(targets, "pathStep", lapLength(), pathStep, 1, "path points");
}

}  // namespace Game
