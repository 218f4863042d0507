#include "scenes/gameplay/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "scenes/models/SolidBoxes.h"

namespace scenes {

void FollowCamera::Snap() {
  placed_ = false;
  lift_ = 0.0f;
  sweepSeconds_ = 0.0f;
  Place(1.0f, 0.0f);
}

void FollowCamera::Sweep(float degrees, float seconds) {
  sweepAngle_ = degrees;
  sweepSeconds_ = std::max(seconds, 1e-3f);
  sweepTime_ = 0.0f;
}

void FollowCamera::OnLateFrame() {
  float dt = engine::Time::deltaTime();
  if (sweepSeconds_ > 0.0f) {
    // The sweep runs on real time, slow motion or not.
    sweepTime_ = std::min(sweepTime_ + engine::Time::unscaledDeltaTime(), sweepSeconds_);
    Place(1.0f, std::max(dt, 1e-4f));
    return;
  }
  if (dt <= 0.0f) return;
  Place(1.0f - std::exp(-follow * dt), dt);
}

void FollowCamera::Place(float t, float dt) {
  engine::SceneObject* horse = target.get();
  if (!horse || !horse->activeInHierarchy()) return;
  engine::Vec3 f = horse->forward();
  f.y = 0.0f;
  f = glm::length(f) > 1e-4f ? glm::normalize(f) : engine::kForward;
  engine::Vec3 eased = placed_ ? heading_ + (f - heading_) * t : f;
  heading_ = glm::length(eased) > 1e-4f ? glm::normalize(eased) : f;
  placed_ = true;
  f = heading_;
  engine::Vec3 feet = horse->position();
  // During a sweep the camera swings round from behind, eased in and out, closing in a little and
  // turning from the way ahead to the horse.
  float s = sweepSeconds_ > 0.0f ? sweepTime_ / sweepSeconds_ : 0.0f;
  s = s * s * (3.0f - 2.0f * s);
  engine::Vec3 behind = glm::angleAxis(glm::radians(-sweepAngle_ * s), engine::kUp) * f;
  float reach = distance * (1.0f - 0.15f * s);
  engine::Vec3 pos = KeepClear(feet + engine::kUp * pivotHeight, feet - behind * reach + engine::kUp * height, dt);
  engine::SceneObject& self = sceneObject();
  self.SetPosition(pos);
  engine::Vec3 look = feet + engine::kUp * glm::mix(lookHeight, pivotHeight, s) + f * (lookAhead * (1.0f - s)) - pos;
  if (glm::length(look) > 1e-4f) self.SetRotation(engine::LookRotation(glm::normalize(look)));
}

engine::Vec3 FollowCamera::KeepClear(engine::Vec3 pivot, engine::Vec3 at, float dt) {
  const engine::SceneObject* own = target.get();
  // The tested part of the line: from the camera to a little short of the saddle.
  auto lineFrom = [&](engine::Vec3 p) {
    engine::Vec3 d = p - pivot;
    float len = glm::length(d);
    return len > 1e-4f ? pivot + d * (std::min(nearHorse, 0.5f * len) / len) : pivot;
  };
  // The least rise (in small steps, up to the limit) that clears the line and the camera.
  float room = std::clamp(maxHeight - (at.y - pivot.y + pivotHeight), 0.0f, riseLimit);
  // Every line and place tried below, up to the pull-in, lies in the triangle of the pivot and
  // the lowest and highest places (a line starts on the way from the pivot to its place): only
  // the sets near that triangle are asked.
  engine::Vec3 top = at + engine::kUp * room;
  bool focused = focus && nearHorse >= 0.0f;
  engine::Vec3 lo = glm::min(glm::min(pivot, at), top), hi = glm::max(glm::max(pivot, at), top);
  if (focused) models::SolidsNear(lo, hi, std::max(lineMargin, clearance), near_, own);
  auto lineHit = [&](engine::Vec3 p, bool sceneryOnly) {
    return focused ? models::FirstSolidHit(near_, lineFrom(p), p, lineMargin, own, sceneryOnly)
                   : models::FirstSolidHit(lineFrom(p), p, lineMargin, own, sceneryOnly);
  };
  // A place inside the gathered box has only the gathered sets near it: every place tried up to
  // the pull-in, the pulled-in one and the steps in towards the saddle (unless rounding put one a
  // hair outside). A step up out of the box asks every set.
  auto solidAt = [&](engine::Vec3 p) {
    bool inside = glm::all(glm::lessThanEqual(lo, p)) && glm::all(glm::lessThanEqual(p, hi));
    return focused && inside ? models::SolidAt(near_, p, clearance, own) : models::SolidAt(p, clearance, own);
  };
  auto clear = [&](engine::Vec3 p) { return lineHit(p, false) > 1.0f && !solidAt(p); };
  float need = 0.0f;
  constexpr float kStep = 0.15f;
  if (!clear(at)) {
    need = room;
    for (float r = kStep; r < room + 1e-4f; r += kStep)
      if (clear(at + engine::kUp * r)) {
        need = r;
        break;
      }
  }
  // Up at once, down smoothly; a snap (no time passed) goes straight there.
  lift_ = dt > 0.0f ? std::max(need, engine::MoveTowards(lift_, need, settleSpeed * dt)) : need;
  lift_ = std::min(lift_, room);
  engine::Vec3 pos = at + engine::kUp * lift_;
  // Scenery still in the way: pull in at once to this side of it.
  float hit = lineHit(pos, true);
  if (hit <= 1.0f) {
    engine::Vec3 from = lineFrom(pos);
    pos = from + (pos - from) * std::max(0.0f, hit - 0.02f);
  }
  // The camera itself keeps clear of everything: in towards the saddle, then up, a step at a time.
  for (int i = 0; i < 12 && solidAt(pos); ++i) {
    engine::Vec3 in = pivot - pos;
    in.y = 0.0f;
    float flat = glm::length(in);
    pos += flat > 0.8f ? in * (0.25f / flat) : engine::kUp * 0.25f;
  }
  return pos;
}

}  // namespace scenes
