/*
 * Forwards save, load, existence and delete requests to the saver, and offers the game data's
 * state as one entry. Without a saver the requests do nothing and the existence check answers
 * false. Creation has to run before enabling, because an automatic load goes through the saver
 * found there.
 */
#include "game/core/GameDataManager.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/core/BrixSaveSystem.h"
#include "game/core/GameData.h"

namespace BRIXTOOLS::Core {

using DataManagement::SaveSystem::BrixSaveSystem;

void GameDataManager::OnCreated() {
  // Replaces a reference set beforehand, even with null when the search finds nothing.
  saveSystem = sceneObject().GetComponentInChildren<BrixSaveSystem>(true);
  if (gameData) engine::Log::SetEnabled(gameData->debugMode);
}

void GameDataManager::OnEnabled() {
  if (autoLoad) Load();
}

void GameDataManager::OnDisabled() {
  if (autoSave) Save();
}

void GameDataManager::Save() {
  if (BrixSaveSystem* s = saveSystem.get()) s->Save();
}

void GameDataManager::Load() {
  if (BrixSaveSystem* s = saveSystem.get()) s->Load();
}

bool GameDataManager::SaveFileExists() {
  BrixSaveSystem* s = saveSystem.get();
  return s && s->SaveFileExists();
}

void GameDataManager::DeleteSaveFile() {
  if (BrixSaveSystem* s = saveSystem.get()) s->Delete();
}

engine::SaveValue GameDataManager::CaptureState() {
  // The key is written without game data too, with a default value; RestoreState looks up the same
  // key.
  return engine::SaveDict{{"gameDATA", gameData ? gameData->CaptureState() : engine::SaveValue()}};
}

void GameDataManager::RestoreState(const engine::SaveValue& state) {
  if (gameData) gameData->RestoreState(state["gameDATA"]);
}

}  // namespace BRIXTOOLS::Core
