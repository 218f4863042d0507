#include "game/racing/Horse.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/packages/locomotion/AINavigationControl.h"
#include "engine/packages/locomotion/AnimalController.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"
#include "game/core/QuietInstance.h"
#include "game/racing/CheckPoint.h"
#include "game/racing/LapController.h"
#include "game/racing/LookPainting.h"
#include "game/racing/RaceManager.h"
#include "game/racing/RacerDataSO.h"
#include "game/racing/Rider.h"
#include "game/stable/MaterialChanger.h"

namespace Game {

LapController* Horse::lapController() const {
  RaceManager* rm = QuietInstance<RaceManager>();
  return rm ? rm->lapController.get() : nullptr;
}

CheckPoint* Horse::currentCheckPoint() const {
  LapController* lc = lapController();
  if (!lc || currentCheckpointIndex < 0 || currentCheckpointIndex >= lc->checkPointsCount()) return nullptr;
  return lc->checkPoints()[std::size_t(currentCheckpointIndex)].get();
}

CheckPoint* Horse::lastCheckPoint() const {
  LapController* lc = lapController();
  int i = currentCheckpointIndex - 1;
  if (!lc || i < 0 || i >= lc->checkPointsCount()) return nullptr;
  return lc->checkPoints()[std::size_t(i)].get();
}

int Horse::lapsRemaining() const {
  LapController* lc = lapController();
  return lc ? lc->lapsCount() - currentLap : 0;
}

float Horse::distanceCovered() const {
  LapController* lc = lapController();
  return std::fabs((lc ? lc->raceDistance : 0.0f) - distanceRemaining);
}

std::optional<float> Horse::DistanceToFinishNow() const {
  // Over the line the horse runs on, but its race ended there.
  if (!GameManager::IsPlaying() || overTheLine_) return std::nullopt;
  RaceManager* rm = QuietInstance<RaceManager>();
  if (!rm || !rm->lapController) return std::nullopt;
  return rm->lapController->CalculateDistanceRemainingToFinishLine(*this);
}

void Horse::CalculateDistance() { TakeDistance(DistanceToFinishNow()); }

bool Horse::TakeDistance(std::optional<float> now) {
  if (!now) return true;
  float before = distanceCovered();
  float beforeAt = measuredAt_;
  distanceRemaining = *now;
  measuredAt_ = timeTakenToFinishRace;
  // Asked again every frame while the race runs: finishing by distance does not stop the horse.
  RaceManager* rm = QuietInstance<RaceManager>();
  if (!rm || distanceCovered() < rm->targetDistance) return true;
  if (!hasFinishedRace) {
    // The line was crossed somewhere on the run since the last measure; the clock stops at that
    // moment, not at this measure, so a long frame adds nothing to the time.
    float ran = distanceCovered() - before;
    float elapsed = measuredAt_ - beforeAt;
    if (before < rm->targetDistance && ran > 0.0f && elapsed > 0.0f)
      timeTakenToFinishRace -= elapsed * engine::Clamp01((distanceCovered() - rm->targetDistance) / ran);
  }
  OnRaceFinished();
  return false;
}

bool Horse::keepsRank() const {
  engine::AnimalController* a = animal.get();
  return overTheLine_ || !a || !a->enabled();
}

void Horse::CalculatePositionBasedOnDistance(const std::vector<engine::Ref<Horse>>& horses) {
  // A held horse, or one over the line, keeps its rank.
  if (keepsRank()) return;
  int ahead = 0;
  for (const auto& other : horses)
    if (Horse* h = other.get(); h && h != this && h->distanceRemaining < distanceRemaining) ++ahead;
  position = 1 + ahead;  // equal distances share the better rank
}

void Horse::IncrementCheckPoint() {
  if (!GameManager::IsPlaying()) return;
  LapController* lc = lapController();
  if (!lc) return;
  int next = currentCheckpointIndex + 1;
  if (next >= lc->checkPointsCount()) {
    if (currentLap >= lc->lapsCount()) {
      // Over the line: the index stays on the last checkpoint, the distance and the rank stay as
      // they are now. The horse does not stop dead on the line in the way of the field: it runs
      // on and pulls up, still a body the others keep out of.
      if (CheckPoint* line = currentCheckPoint()) StopClockAtTheLine(*line);
      overTheLine_ = true;
      PullUp();
      SetEnabled(false);
      OnRaceFinished();
      return;
    }
    ++currentLap;
    next = 0;
  }
  SetCheckPointIndex(next);
}

// The line is seen after the stride that carried the horse into it. The part of that stride run
// since the body first touched the line's volume is taken off the clock, so the time is that of
// the touch at any frame time and a long frame adds nothing to it.
void Horse::StopClockAtTheLine(const CheckPoint& line) {
  engine::AnimalController* legs = animal.get();
  if (!legs || hasFinishedRace) return;
  const engine::SceneObject& lineObject = line.sceneObject();
  engine::Vec3 across = lineObject.forward();  // the way the course runs through the line
  engine::Vec3 heading = sceneObject().forward();
  across.y = heading.y = 0.0f;
  if (glm::length(across) < 1e-5f || glm::length(heading) < 1e-5f) return;
  across = glm::normalize(across);
  float closing = legs->groundSpeed() * glm::dot(glm::normalize(heading), across);
  if (closing <= 0.1f) return;
  float touchAt = 0.0f;  // the body's centre, past the line's middle, when the two first touch
  if (auto* box = lineObject.GetComponent<engine::BoxCollider>()) touchAt -= box->size.z * 0.5f;
  if (auto* body = sceneObject().GetComponent<engine::CapsuleCollider>()) touchAt -= body->radius;
  float beyond = glm::dot(sceneObject().position() - lineObject.position(), across) - touchAt;
  timeTakenToFinishRace -= engine::Clamp(beyond / closing, 0.0f, std::min(lastFrameTime_, timeTakenToFinishRace));
}

void Horse::SetCheckPointIndex(int index) {
  if (GameManager::IsPlaying()) currentCheckpointIndex = index;
}

void Horse::UpdateData(RacerDataSO* racerDataSO) {
  racerData = racerDataSO;
  UpdateHorse();
}

void Horse::SetRider(Rider* newRider) { rider = newRider; }

void Horse::EnableHorse(bool active) {
  if (animal) animal->SetEnabled(active);
}

void Horse::OnRaceFinished() { hasFinishedRace = true; }

void Horse::PullUp() {
  engine::AnimalController* legs = animal.get();
  if (!legs) return;
  legs->SetSprint(false);
  if (runOnPace > 0.0f) {
    engine::SpeedSetting canter = legs->currentSpeed();
    canter.forwardSpeed = 1.0f;
    canter.positionalSpeed = runOnPace;
    legs->SetCustomSpeed(canter, true);  // eases down from the pace it has
  }
  // The ones still racing steer round it.
  if (auto* control = sceneObject().GetComponentInChildren<engine::AINavigationControl>(true))
    control->SetAvoidancePriority(0);
}

void Horse::UpdateHorse() {
  RacerDataSO* record = racerData.get();
  if (!record) {
    engine::Log::Error("Horse on {}: no racer record to show", sceneObject().name());
    return;
  }
  Paint(skinMaterialChanger.get(), record->horseData.skin, sceneObject(), "skin");
  Paint(hairMaterialChanger.get(), record->horseData.hair, sceneObject(), "hair");
}

void Horse::ValidateReferences() {
  if (skinMaterialChanger && hairMaterialChanger) return;
  FindChangersByName(sceneObject(), skinMaterialChanger, hairMaterialChanger);
}

void Horse::OnCreated() {
  hasFinishedRace = false;
  overTheLine_ = false;
  animal = GetComponent<engine::AnimalController>();
  if (!isRaceHorse) return;
  currentLap = 1;
  currentCheckpointIndex = 0;
  RaceManager* rm = QuietInstance<RaceManager>();
  position = rm ? int(rm->horses.size()) : 0;  // last place until the race ranks it
}

void Horse::OnEnabled() { UpdateHorse(); }

void Horse::OnFrame() {
  if (GameManager::IsPlaying() && !hasFinishedRace) {
    lastFrameTime_ = engine::Time::deltaTime();
    timeTakenToFinishRace += lastFrameTime_;
  }
}

}  // namespace Game
