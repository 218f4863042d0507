#include "game/racing/LapController.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "game/racing/AITarget.h"
#include "game/racing/CheckPoint.h"
#include "game/racing/Horse.h"

namespace Game {

void LapController::OnCreated() {
  currentLap = 1;
  CalculateLapDistance();
}

CheckPoint* LapController::startCheckPoint() const {
  return _checkPoints.empty() ? nullptr : _checkPoints.front().get();
}

CheckPoint* LapController::lastCheckPoint() const {
  return _checkPoints.empty() ? nullptr : _checkPoints.back().get();
}

engine::SceneObject* LapController::playerTarget() const {
  if (!targetManager || targetManager->targets.empty()) {
    ReportCourseFault("has no target points");
    return nullptr;
  }
  return targetManager->targets[0].get();
}

engine::SceneObject* LapController::aITarget() const {
  if (!targetManager || targetManager->targets.empty()) {
    ReportCourseFault("has no target points");
    return nullptr;
  }
  const auto& targets = targetManager->targets;
  if (targets.size() < 2) {
    // Point 0 is the player's; sharing it beats steering toward nothing.
    ReportCourseFault("has only the player's target point; computer horses share it");
    return targets[0].get();
  }
  return targets[std::size_t(engine::Random::Range(1, int(targets.size())))].get();
}

float LapController::CheckPointDistance(int from, int to) const {
  CheckPoint* a = _checkPoints[std::size_t(from)].get();
  CheckPoint* b = _checkPoints[std::size_t(to)].get();
  if (!a || !b) {
    ReportCourseFault("has an empty checkpoint entry");
    return 0.0f;
  }
  return engine::Distance(a->sceneObject().position(), b->sceneObject().position());
}

void LapController::CalculateLapDistance() {
  lapDistance = 0.0f;
  // The leg from the last checkpoint back to the first is not part of a lap.
  for (int i = 0; i + 1 < checkPointsCount(); ++i) lapDistance += CheckPointDistance(i, i + 1);
  raceDistance = lapDistance * float(_laps);
}

float LapController::CalculateDistanceRemainingToLastLapCheckPoint(const Horse& horse) const {
  int n = checkPointsCount();
  int k = horse.currentCheckpointIndex;
  if (k < 0 || k >= n || !_checkPoints[std::size_t(k)]) {
    ReportCourseFault("has no checkpoint for a horse's target");
    return 0.0f;
  }
  float d = engine::Distance(horse.sceneObject().position(), _checkPoints[std::size_t(k)]->sceneObject().position());
  for (int i = k; i <= n - 2; ++i) d += CheckPointDistance(i, i + 1);
  return std::fabs(d);
}

float LapController::CalculateDistanceRemainingToFinishLine(const Horse& horse) const {
  return std::fabs(CalculateDistanceRemainingToLastLapCheckPoint(horse) +
                   lapDistance * float(_laps - horse.currentLap));
}

void LapController::ReportCourseFault(const char* what) const {
  if (reportedFault_) return;
  reportedFault_ = true;
  engine::Log::Error("LapController on {}: the course {}", sceneObject().name(), what);
}

}  // namespace Game
