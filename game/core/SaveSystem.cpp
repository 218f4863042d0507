/*
 * Reads, updates and writes one dictionary per save file, holding nothing in the component between
 * calls. Saving starts from what the file already has, lays the state of the entities found now
 * over it and writes the whole back, so entries of entities that are not found stay as they were.
 * Loading passes the dictionary to the entities, and the scene variant first loads the scene whose
 * build index was stored with them.
 */
#include "game/core/SaveSystem.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/core/SaveFileAccess.h"
#include "game/core/SaveableEntity.h"

namespace BRIXTOOLS::DataManagement::SaveSystem {

using engine::Log;

void SaveSystem::Save(const std::string& saveFile) {
  Log::Info("Saving Save File");
  std::optional<engine::SaveDict> state = LoadFile(saveFile);
  if (!state) return;  // a file we cannot read is never written over
  CaptureState(*state);
  SaveFile(saveFile, *state);
}

void SaveSystem::Load(const std::string& saveFile) {
  Log::Info("Loading Save File");
  if (std::optional<engine::SaveDict> state = LoadFile(saveFile)) RestoreState(*state, saveFile);
}

// The name is taken by value because the coroutine still needs it after the wait, when a caller's
// string may be gone.
engine::Routine SaveSystem::LoadLastScene(std::string saveFile) {
  std::optional<engine::SaveDict> state = LoadFile(saveFile);
  engine::SceneManager& scenes = engine::World::Current().scenes();
  // The active scene's index is the fallback, or 0 without one; it also serves when the file could
  // not be read or the entry is not an integer.
  int index = scenes.activeScene() ? scenes.activeScene()->buildIndex() : 0;
  if (state)
    if (auto it = state->find(kSceneKey); it != state->end() && it->second.IsInt()) index = it->second.AsInt();
  std::shared_ptr<engine::SceneLoad> load = scenes.LoadInBackground(index);
  // Named, not a temporary inside the co_await: g++ 12 destroys such a temporary twice.
  engine::WaitUntil loaded{[load] { return load->isDone(); }};
  co_await loaded;
  // The dictionary dates from before the load, but the entities are looked up only now, so those
  // of the new scene get their state.
  if (state) RestoreState(*state, saveFile);
}

void SaveSystem::Delete(const std::string& saveFile) {
  Log::Info("Deleting Save File");
  // With an error code, remove reports a failure there instead of throwing, and a file that does
  // not exist is no error.
  std::error_code ec;
  std::filesystem::remove(GetPathFromSaveFile(saveFile), ec);
}

bool SaveSystem::SaveFile(const std::string& saveFile, const engine::SaveDict& state) {
  return WriteSaveDictionary(GetPathFromSaveFile(saveFile), state);
}

std::optional<engine::SaveDict> SaveSystem::LoadFile(const std::string& saveFile) {
  return ReadSaveDictionary(GetPathFromSaveFile(saveFile));
}

void SaveSystem::CaptureState(engine::SaveDict& state) {
  // Two entities with the same identifier share one entry, and the one found later wins.
  for (SaveableEntity* e : engine::World::Current().FindAll<SaveableEntity>())
    state.insert_or_assign(e->uniqueIdentifier, e->CaptureState());
  engine::Scene* active = engine::World::Current().scenes().activeScene();
  state.insert_or_assign(kSceneKey, std::int32_t(active ? active->buildIndex() : -1));
}

void SaveSystem::RestoreState(const engine::SaveDict& state, const std::string& saveFile) {
  RestoreEntities(engine::World::Current().FindAll<SaveableEntity>(), state, GetPathFromSaveFile(saveFile));
}

std::filesystem::path SaveSystem::GetPathFromSaveFile(const std::string& saveFile) const {
  return PersistentDataPath() / saveFile;
}

}  // namespace BRIXTOOLS::DataManagement::SaveSystem
