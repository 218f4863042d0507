#pragma once
// A computer racer. Its navigation control chases a moving target point; this component sets the
// pace: every few seconds it copies the player's current speed setting, shifts it by random
// margins and runs at that, holds still while the player sprints, and in the last stretch drops
// its custom pace once for its final sprint. When created it draws a racer look no other computer
// horse in the scene wears.

#include "engine/packages/locomotion/AnimalController.h"
#include "game/racing/Horse.h"
#include "game/racing/MinMax.h"

namespace engine {
class AINavigationControl;
}

namespace Game {

class PlayerHorse;

class HorseAI : public Horse {
 public:
  using SpeedSetting = engine::SpeedSetting;

  MinMax minMaxSpeedChangingDelay;
  float speedChangingDelay = 0.0f;
  float timeSinceSpeedChange = 0.0f;
  float timeSprinting = 0.0f;  // final-sprint budget; only ever goes down
  float sprintAmount = 1.0f;   // kept for the scene; nothing reads it
  bool sprinting = false;      // in the last stretch

  engine::AINavigationControl* animalAI() const { return animalAI_.get(); }
  PlayerHorse* playerHorse() const;

  void SetSpeed(const SpeedSetting& speed);
  void SetRandomSpeed();
  SpeedSetting GetRandomSpeed() const;
  static SpeedSetting ModifySpeedAdd(SpeedSetting speed, float vertical, float position);

  void ValidateReferences() override;
  void OnCreated() override;
  void OnFrame() override;

 private:
  engine::Ref<engine::AINavigationControl> animalAI_;
};

}  // namespace Game
