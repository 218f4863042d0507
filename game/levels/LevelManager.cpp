/*
 * Builds the current level from its list and relays the level's start and end to listeners.
 * OnCreated clears old levels, then builds, then may start, since StartLevel passes the start on
 * to the currentLevel that the build sets. Restart and next level end in a scene load through
 * BrixSceneManager instead of a rebuild in place.
 */
#include "game/levels/LevelManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/core/BrixSceneManager.h"
#include "game/levels/Level.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelUI.h"
#include "game/levels/LevelsData.h"

namespace BRIXTOOLS::LevelManagement {

void LevelManager::OnCreated() {
  DestroyAllLevels();
  CreateCurrentLevel();
  if (triggerStartOnAwake) StartLevel();
}

void LevelManager::CreateCurrentLevel() {
  LevelData* data = levelsData ? levelsData->CurrentLevel() : nullptr;
  if (!data) {
    engine::Log::Error("LevelManager on {}: no current level to build", sceneObject().name());
    return;
  }
  engine::Template level = data->LevelTemplate();
  if (!level) {
    engine::Log::Error("LevelManager on {}: level '{}' has no template", sceneObject().name(), data->levelName);
  } else {
    engine::SceneObject& built = engine::Instantiate(level);
    currentLevel = built.GetComponent<Level>();
    if (!currentLevel)
      engine::Log::Error("LevelManager: the template of level '{}' made no Level component", data->levelName);
  }
  // Reached even when the template was empty or made no Level, so the panels still get the level's
  // data.
  for (LevelUI* ui : {levelStartUI.get(), levelFinishedUI.get(), levelFailedUI.get()})
    if (ui) ui->SetLevelUIData(data);
}

void LevelManager::SetCurrentLevelIndex(int index) {
  if (levelsData) levelsData->SetCurrentLevelIndex(index);
}

void LevelManager::StartLevel() {
  onLevelStart.Invoke();
  if (currentLevel) currentLevel->StartLevel();
  // Comes after both start calls, so a time scale set by a start listener is overwritten with 0.
  engine::Time::SetTimeScale(0.0f);
}

void LevelManager::FinishLevel() { onLevelFinished.Invoke(); }

void LevelManager::LevelFailed() { onLevelFailed.Invoke(); }

void LevelManager::RestartLevel() {
  engine::Scene* active = engine::World::Current().scenes().activeScene();
  if (active) BrixSceneManager::LoadThroughLoader(active->buildIndex());
}

void LevelManager::LoadNextLevel() {
  if (!levelsData) return;
  // The index moves first, so that CurrentLevel() below gives the level to unlock and not the one
  // just played.
  levelsData->SetCurrentLevelIndex(levelsData->CurrentLevelIndex + 1);
  if (LevelData* next = levelsData->CurrentLevel()) next->Unlock(true);
  BrixSceneManager::LoadThroughLoader(0);
}

void LevelManager::DestroyAllLevels() {
  // A Level on the manager's own object is skipped, since destroying that object would take the
  // manager with it.
  for (Level* level : sceneObject().GetComponentsInChildren<Level>(true))
    if (&level->sceneObject() != &sceneObject()) engine::Destroy(level->sceneObject());
}

}  // namespace BRIXTOOLS::LevelManagement
