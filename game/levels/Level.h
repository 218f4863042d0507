#pragma once
// The component at the root of a level's object tree. Race and scene events end the level; its
// result routine then waits one second of real time (so it also runs while the game clock stands
// still), reports the win or the loss to the scene's race level manager and removes the horses.

#include "game/toolkit/Events.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace BRIXTOOLS::LevelManagement {

class Level : public engine::Component {
 public:
  VoidEvent onLevelStart;
  VoidEvent onLevelFinished;
  VoidEvent onLevelFailed;
  float resultDelay = 1.0f;  // real seconds between the end of the race and the report

  virtual void StartLevel();
  virtual void FinishLevel();  // won when the player's horse finished first, else failed
  virtual void LevelFailed();
  void LevelWin(bool win);

  bool resultPending() const { return pending_; }

 private:
  engine::Routine Result(bool won);
  bool pending_ = false;  // one result per level, however many events end it
};

}  // namespace BRIXTOOLS::LevelManagement
