#include "scenes/gameplay/FinishMoment.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/packages/locomotion/AnimalController.h"
#include "engine/render/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "game/racing/PlayerHorse.h"
#include "game/racing/RaceManager.h"
#include "game/racing/RaceText.h"
#include "scenes/gameplay/FollowCamera.h"

namespace scenes {

std::string FinishText(int place) {
  if (place >= 1 && place <= 3) return fmt::format("{} place!", Game::RaceText::Rank(place));
  if (place >= 4) return fmt::format("Finished {}", Game::RaceText::Rank(place));
  return "Finished";
}

void FinishMoment::OnRaceFinished() {
  if (running_) return;
  running_ = true;
  Game::PlayerHorse* player = raceManager ? raceManager->playerHorse() : nullptr;
  if (place) place->SetText(FinishText(player ? player->position : 0));
  if (player && player->animal && player->animal->isActiveAndEnabled()) runOut_ = player->animal->groundSpeed();
  if (banner) banner->SetActive(true);
  if (hud) hud->SetActive(false);
  if (camera) camera->Sweep(sweepAngle, seconds());
  StartRoutine(Run());
}

engine::Routine FinishMoment::Run() {
  engine::Time::SetTimeScale(slowScale);
  co_await engine::WaitRealSeconds{slowSeconds};
  if (running_) engine::Time::SetTimeScale(1.0f);
}

void FinishMoment::OnFrame() {
  Game::PlayerHorse* player = raceManager ? raceManager->playerHorse() : nullptr;
  engine::AnimalController* animal = player ? player->animal.get() : nullptr;
  if (!animal) return;
  if (!running_) {
    // Its pace as it reaches the line: the hold there stops the controller.
    if (animal->isActiveAndEnabled()) runOut_ = animal->groundSpeed();
    return;
  }
  if (animal->isActiveAndEnabled() || runOut_ <= 0.0f) return;  // still running by itself
  float dt = engine::Time::deltaTime();
  runOut_ = std::max(0.0f, runOut_ - pullUp * dt);
  engine::SceneObject& horse = player->sceneObject();
  engine::Vec3 ahead = horse.forward();
  ahead.y = 0.0f;
  if (glm::length(ahead) > 1e-4f) horse.SetPosition(horse.position() + glm::normalize(ahead) * runOut_ * dt);
  if (auto* legs = horse.GetComponentInChildren<engine::Animator>()) {
    static const int kForward = engine::Animator::StringToHash("Forward");
    float walk = animal->gaits.empty() ? 2.0f : std::max(0.01f, animal->gaits.front().speed.positionalSpeed);
    legs->SetFloat(kForward, runOut_ / walk);
  }
}

void FinishMoment::Hide() {
  if (banner) banner->SetActive(false);
  if (running_) engine::Time::SetTimeScale(1.0f);
  running_ = false;
}

}  // namespace scenes
