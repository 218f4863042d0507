#pragma once
// The level manager of a level scene: when created it clears any level left in the scene under
// it, builds the current level of its list from the level's template, fills its level panels and
// may start the level at once. Start, finish, failure, restart and next level are overridable;
// the race scene's manager (PrisonLevelManager) specialises them.

#include <string>

#include "game/toolkit/Events.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace BRIXTOOLS::LevelManagement {

class Level;
class LevelsData;
class LevelUI;

class LevelManager : public engine::Component {
 public:
  engine::Ref<LevelsData> levelsData;
  bool triggerStartOnAwake = false;
  VoidEvent onLevelStart;
  VoidEvent onLevelFinished;
  VoidEvent onLevelFailed;
  engine::Ref<LevelUI> levelStartUI;  // optional panels showing the current level
  engine::Ref<LevelUI> levelFailedUI;
  engine::Ref<LevelUI> levelFinishedUI;
  std::string levelsDataPath;  // kept for the scene; nothing reads it
  engine::Ref<Level> currentLevel;

  void OnCreated() override;  // the creation step; derived managers replace it

  virtual void SetCurrentLevelIndex(int index);
  virtual void StartLevel();  // also freezes the game clock until something resumes it
  virtual void FinishLevel();
  virtual void LevelFailed();
  virtual void RestartLevel();   // the active scene again
  virtual void LoadNextLevel();  // the next level (clamped), unlocked in memory; then scene 0
  virtual void DestroyAllLevels();  // every Level among this manager's children

 protected:
  // Builds the current level's template at the scene's top level and fills the panels.
  void CreateCurrentLevel();
};

}  // namespace BRIXTOOLS::LevelManagement
