/*
 * Sets a computer racer's pace on top of the base horse's race clock. Creation draws a navigation
 * priority and, if the race manager has one free, a racer record to paint. Each frame of a running
 * race then advances the clock, handles the final sprint and, when a random delay runs out,
 * derives a new pace from the player's current one.
 */
#include "game/racing/HorseAI.h"

#include "engine/core/Random.h"
#include "engine/packages/locomotion/AINavigationControl.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"
#include "game/core/QuietInstance.h"
#include "game/racing/LapController.h"
#include "game/racing/PlayerHorse.h"
#include "game/racing/RaceManager.h"
#include "game/racing/RacerDataSO.h"

namespace Game {

PlayerHorse* HorseAI::playerHorse() const {
  GameManager* gm = QuietInstance<GameManager>();
  return gm ? gm->playerHorse.get() : nullptr;
}

void HorseAI::ValidateReferences() {
  isRaceHorse = true;
  Horse::ValidateReferences();
}

void HorseAI::OnCreated() {
  isRaceHorse = true;
  Horse::OnCreated();
  if (animal) animalAI_ = animal->sceneObject().GetComponentInChildren<engine::AINavigationControl>();
  if (animalAI_) animalAI_->SetAvoidancePriority(engine::Random::Range(0, 98));
  // The first pace change waits 4 seconds; later delays are drawn from the range.
  speedChangingDelay = 4.0f;
  if (RaceManager* rm = QuietInstance<RaceManager>())
    if (RacerDataSO* variant = rm->GetNonOccupiedAiVariantData()) racerData = variant;
  UpdateHorse();
}

void HorseAI::OnFrame() {
  // No new pace is set after the finish, so the one PullUp chose stands.
  if (!GameManager::IsPlaying() || hasFinishedRace) return;
  Horse::OnFrame();
  RaceManager* rm = QuietInstance<RaceManager>();
  LapController* course = lapController();

  if (sprinting) {
    // A budget of 3 at a rate of 0.5 lasts about 6 seconds; without a manager nothing drains.
    timeSprinting -= (rm ? rm->sprintConsumeTime : 0.0f) * engine::Time::deltaTime();
    if (animal) animal->SetSprint(timeSprinting > 0.01f);
  } else if (course && distanceRemaining <= course->lastStretch) {
    // This class does not clear the flag, so this runs once and the sprint itself starts next
    // frame.
    if (animal) animal->SetCustomSpeedMode(false);
    sprinting = true;
  }

  // The pack holds its pace while the player sprints, so a sprint gains ground.
  PlayerHorse* player = playerHorse();
  // Returning here also freezes the change timer, which later resumes where it stopped.
  if (player && player->animal && player->animal->isSprinting()) return;

  if (timeSinceSpeedChange >= speedChangingDelay) {
    timeSinceSpeedChange = 0.0f;
    speedChangingDelay = engine::Random::Range(minMaxSpeedChangingDelay.min, minMaxSpeedChangingDelay.max);
    SetSpeed(GetRandomSpeed());
  }
  timeSinceSpeedChange += engine::Time::deltaTime();
}

HorseAI::SpeedSetting HorseAI::GetRandomSpeed() const {
  PlayerHorse* player = playerHorse();
  // Works on a copy, so the player's own setting is untouched; without a player the margins are
  // added to a default setting.
  SpeedSetting copy = player && player->animal ? player->animal->currentSpeed() : SpeedSetting{};
  LapController* course = lapController();
  MinMax speed = course ? course->minMaxSpeed : MinMax{};
  MinMax position = course ? course->minMaxPosition : MinMax{};
  float vertical = engine::Random::Range(speed.min, speed.max);
  float positional = engine::Random::Range(position.min, position.max);
  return ModifySpeedAdd(copy, vertical, positional);
}

HorseAI::SpeedSetting HorseAI::ModifySpeedAdd(SpeedSetting speed, float vertical, float position) {
  speed.forwardSpeed += vertical;
  speed.positionalSpeed += position;
  return speed;
}

void HorseAI::SetSpeed(const SpeedSetting& speed) {
  if (animal) animal->SetCustomSpeed(speed, false);
}

void HorseAI::SetRandomSpeed() { SetSpeed(GetRandomSpeed()); }

}  // namespace Game
