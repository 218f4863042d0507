#include "engine/packages/paths/WaypointFollower.h"

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace engine {

void WaypointFollower::StartMoving() {
  if (points.empty()) return;
  if (next_ >= static_cast<int>(points.size())) next_ = 0;
  moving_ = true;
}

void WaypointFollower::StopMoving() { moving_ = false; }

void WaypointFollower::Advance(float dt) {
  if (!moving_ || points.empty() || dt <= 0.0f || speed <= 0.0f) return;
  SceneObject& o = sceneObject();
  Vec3 pos = o.position();
  const float step = speed * dt;
  float budget = step;
  // A long step may pass several points, even whole laps; spend the whole distance along the path.
  // The walk stops after enough legs for the whole step on the path as it is when the step
  // begins (a path of one place has nowhere to go). Most steps pass no point: the path is
  // measured for that count only once a step reaches one.
  std::size_t legs = 0;
  auto legLimit = [&] {
    if (legs == 0) {
      float lap = 0.0f;
      for (std::size_t i = 0; i + 1 < points.size(); ++i) lap += Distance(points[i], points[i + 1]);
      if (closedLoop) lap += Distance(points.back(), points.front());
      legs = lap > 1e-4f ? points.size() * (static_cast<std::size_t>(step / lap) + 2) : 1;
    }
    return legs;
  };
  for (std::size_t guard = 0; budget > 0.0f && (guard == 0 || guard < legLimit()); ++guard) {
    if (next_ >= static_cast<int>(points.size())) next_ = 0;  // the list shrank under us
    int arriving = next_;
    Vec3 leg = points[arriving] - pos;
    float len = glm::length(leg);
    if (faceAlongPath && len > 1e-5f) o.SetRotation(LookRotation(leg / len));
    if (len > budget) {
      pos += leg * (budget / len);
      break;
    }
    pos = points[arriving];
    budget -= len;
    if (arriving + 1 < static_cast<int>(points.size())) {
      next_ = arriving + 1;
    } else if (closedLoop) {
      next_ = 0;
      lapOpen_ = true;
    } else {
      moving_ = false;
      break;
    }
    if (arriving == 0 && lapOpen_) {
      lapOpen_ = false;
      ++loops_;
      o.SetPosition(pos);
      legLimit();  // of the path as it was, whatever the listeners do to it
      onLoopClosed.Invoke();
      if (!moving_ || points.empty()) return;
    }
  }
  o.SetPosition(pos);
}

void WaypointFollower::OnFrame() { Advance(Time::deltaTime()); }

}  // namespace engine
