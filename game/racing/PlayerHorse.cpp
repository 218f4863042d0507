#include "game/racing/PlayerHorse.h"

#include "engine/core/Log.h"
#include "engine/packages/locomotion/AnimalController.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/core/BrixPlayerPrefs.h"
#include "game/core/BrixUtils.h"
#include "game/core/GameManager.h"
#include "game/core/QuietInstance.h"
#include "game/core/StatsDisplay.h"
#include "game/racing/RaceManager.h"
#include "game/racing/RacerDataSO.h"

namespace Game {

using BRIXTOOLS::DataManagement::BrixPlayerPrefs;

void PlayerHorse::SetInputAxis(engine::Vec2 value) {
  turnInput = engine::Clamp(value.x, -inputXClamp, inputXClamp);
  // The legs take the rider's steering on their next step, not a frame later: at long frames a
  // frame of delay is a long stretch of running the old way. A rail the horse is turning off
  // keeps it running straight for this step.
  if (!GameManager::IsPlaying() || isHittingBoundary) return;
  input = glm::normalize(engine::Vec3(turnInput, 0.0f, 1.0f));
  if (animal) animal->SetInputAxis(input);
}

void PlayerHorse::CustomSpeed(bool enabled) {
  if (animal) animal->SetCustomSpeedMode(enabled);
}

int PlayerHorse::ClampIndex(int index) const {
  return engine::Clamp(index, 0, std::max(int(customizationData.size()) - 1, 0));
}

void PlayerHorse::SetHorseDataIndex(int index) {
  horseDataIndex = ClampIndex(index);
  UpdateHorse();
  SaveHorsesData();
}

void PlayerHorse::PreviewHorseDataIndex(int index) {
  horseDataIndex = ClampIndex(index);
  UpdateHorse();
}

void PlayerHorse::LoadHorsesData() {
  horseDataIndex = BrixPlayerPrefs::LoadInt("selectedHorse");
  // A store edited by hand could hold any index; the stable list is the bound.
  if (horseDataIndex != ClampIndex(horseDataIndex)) {
    engine::Log::Error("PlayerHorse: stored selectedHorse {} is outside the stable of {}; using {}",
                       horseDataIndex, customizationData.size(), ClampIndex(horseDataIndex));
    horseDataIndex = ClampIndex(horseDataIndex);
  }
  for (auto& record : customizationData)
    if (record) record->LoadHorseData();
}

void PlayerHorse::SaveHorsesData() {
  BrixPlayerPrefs::SaveInt(horseDataIndex, "selectedHorse");
  for (auto& record : customizationData)
    if (record) record->SaveHorseData();
}

void PlayerHorse::UpdateHorse() {
  if (customizationData.empty()) {
    engine::Log::Error("PlayerHorse on {}: the stable is empty", sceneObject().name());
    return;
  }
  racerData = customizationData[std::size_t(horseDataIndex)];
  Horse::UpdateHorse();
  RefreshStatsDisplay();
}

void PlayerHorse::OnRaceFinished() {
  hasFinishedRace = true;
  // However it finished, the race is over; over the line the horse has pulled up already.
  if (!isOverTheLine()) PullUp();
  if (RaceManager* rm = QuietInstance<RaceManager>()) rm->FinishRace();
}

void PlayerHorse::OnEnabled() {
  LoadHorsesData();
  UpdateHorse();
}

void PlayerHorse::OnDisabled() { SaveHorsesData(); }

void PlayerHorse::OnFrame() {
  if (!GameManager::IsPlaying()) return;
  Horse::OnFrame();
  // Before this frame's input is built, so a boundary mirrors last frame's direction.
  AvoidBoundaries();
  input = glm::normalize(engine::Vec3(turnInput, 0.0f, 1.0f));
  if (animal) animal->SetInputAxis(input);
}

void PlayerHorse::AvoidBoundaries() {
  bool hit = BoundryDetected(boundaryRayCastHit, frontCheckers);
  if (!hit) {
    if (turnInput < 0.01f) hit = BoundryDetected(boundaryRayCastHit, leftCheckers);
    if (!hit) {
      if (turnInput <= -0.01f) {
        isHittingBoundary = false;
        return;
      }
      isHittingBoundary = BoundryDetected(boundaryRayCastHit, rightCheckers);
      if (!isHittingBoundary) return;
    }
  }
  isHittingBoundary = true;
  turnInput = 0.0f;

  engine::SceneObject& self = sceneObject();
  engine::Vec3 from = glm::length(input) > 0.0f ? glm::normalize(input) : engine::kForward;
  engine::Vec3 away = engine::Reflect(from, glm::normalize(boundaryRayCastHit.normal));
  engine::Quat turn = engine::FromToRotation(self.forward(), away);
  // Only the turn about the vertical axis, used as an orientation of its own.
  targetRotation = engine::Quat(turn.w, 0.0f, turn.y, 0.0f);
  targetPosition = engine::Distance(self.position(), boundaryRayCastHit.point) < boundaryCheckDistance
                       ? glm::normalize(boundaryRayCastHit.normal) * boundaryCheckDistance
                       : self.position();
  self.SetRotation(engine::Slerp(self.rotation(), targetRotation, rotationSpeed * engine::Time::deltaTime()));
  engine::Physics::SyncTransforms();
}

bool PlayerHorse::BoundryDetected(engine::RaycastHit& hit,
                                  const std::vector<engine::Ref<engine::SceneObject>>& checkers) {
  for (const auto& checker : checkers) {
    engine::SceneObject* probe = checker.get();
    if (!probe) continue;
    std::optional<engine::RaycastHit> found =
        useSphereCast ? engine::Physics::SphereCast(probe->position(), boundaryCheckRadius, probe->forward(),
                                                    boundaryCheckDistance, boundaryLayerMask)
                      : engine::Physics::Raycast(probe->position(), probe->forward(), boundaryCheckDistance,
                                                 boundaryLayerMask);
    if (found) {
      hit = *found;
      return true;
    }
  }
  hit = engine::RaycastHit{};
  return false;
}

void PlayerHorse::OnContactEntered(const engine::Contact& contact) {
  if (contact.collider && BRIXTOOLS::Utils::BrixUtils::Contains(obstacleLayerMask, contact.collider->layer()))
    onColldiedWithObstacle.Invoke();
}

}  // namespace Game
