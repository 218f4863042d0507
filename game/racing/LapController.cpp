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

void LapController::Measure() const {
  legs_.resize(_checkPoints.size());
  for (std::size_t i = 0; i < _checkPoints.size(); ++i) {
    CheckPoint* c = _checkPoints[i].get();
    Leg& leg = legs_[i];
    leg.entry = _checkPoints[i].id();
    leg.checkPoint = c ? c->id() : engine::ObjectId{};
    leg.version = c ? c->sceneObject().poseVersion() : 0;
    leg.at = c ? c->sceneObject().position() : engine::Vec3(0.0f);
  }
  for (std::size_t i = 0; i < legs_.size(); ++i) {
    legs_[i].toNext = 0.0f;
    if (i + 1 >= legs_.size()) break;
    if (legs_[i].checkPoint == engine::ObjectId{} || legs_[i + 1].checkPoint == engine::ObjectId{})
      ReportCourseFault("has an empty checkpoint entry");
    else
      legs_[i].toNext = engine::Distance(legs_[i].at, legs_[i + 1].at);
  }
}

// The list is compared entry by entry; the checkpoints themselves are looked at only when some
// pose in the world changed (or an object went) since the last look.
const std::vector<LapController::Leg>& LapController::Legs() const {
  bool same = legs_.size() == _checkPoints.size();
  for (std::size_t i = 0; same && i < _checkPoints.size(); ++i) same = legs_[i].entry == _checkPoints[i].id();
  if (same && engine::SceneObject::poseEpoch() == measuredEpoch_) return legs_;
  for (std::size_t i = 0; same && i < _checkPoints.size(); ++i) {
    CheckPoint* c = _checkPoints[i].get();
    same = c ? legs_[i].checkPoint == c->id() && legs_[i].version == c->sceneObject().poseVersion()
             : legs_[i].checkPoint == engine::ObjectId{};
  }
  if (!same) Measure();
  measuredEpoch_ = engine::SceneObject::poseEpoch();
  return legs_;
}

void LapController::CalculateLapDistance() {
  const std::vector<Leg>& legs = Legs();
  lapDistance = 0.0f;
  // The leg from the last checkpoint back to the first is not part of a lap.
  for (int i = 0; i + 1 < checkPointsCount(); ++i) lapDistance += legs[std::size_t(i)].toNext;
  raceDistance = lapDistance * float(_laps);
}

float LapController::CalculateDistanceRemainingToLastLapCheckPoint(const Horse& horse) const {
  const std::vector<Leg>& legs = Legs();
  int n = int(legs.size());
  int k = horse.currentCheckpointIndex;
  if (k < 0 || k >= n || legs[std::size_t(k)].checkPoint == engine::ObjectId{}) {
    ReportCourseFault("has no checkpoint for a horse's target");
    return 0.0f;
  }
  engine::Vec3 at = legs[std::size_t(k)].at;
  engine::Vec3 pos = horse.sceneObject().position();
  float d = engine::Distance(pos, at);
  // Checkpoint 0 is the start line, and the stalls stand in a row across the course behind it:
  // the way to it is the way to the line, so a wide stall is not a place behind a middle one.
  if (k == 0 && n > 1) {
    engine::Vec3 along = legs[1].at - at;
    along.y = 0.0f;
    if (float len = glm::length(along); len > 1e-4f) d = std::fabs(glm::dot(at - pos, along / len));
  }
  for (int i = k; i <= n - 2; ++i) d += legs[std::size_t(i)].toNext;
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
