/*
 * Moves the state of saveable entities between the loaded scenes and one dictionary file, keyed by
 * each entity's uniqueIdentifier. Save reads the file, lays the present states over it and writes
 * the whole back; Load hands the dictionary to the entities.
 */
#include "game/core/BrixSaveSystem.h"

#include "engine/core/Log.h"
#include "game/core/BrixUtils.h"
#include "game/core/SaveFileAccess.h"
#include "game/core/SaveableEntity.h"

namespace BRIXTOOLS::DataManagement::SaveSystem {

using engine::Log;

const std::string& BrixSaveSystem::PathToSaveFile() {
  // Once a path is kept, later changes to saveFilePath or usePersistentPath have no effect.
  if (!pathToSaveFile.empty()) return pathToSaveFile;
  pathToSaveFile = usePersistentPath ? (PersistentDataPath() / saveFilePath).string() : saveFilePath;
  return pathToSaveFile;
}

void BrixSaveSystem::Save() {
  Log::Info("Saving Save File");
  // Starting from an empty dictionary instead would drop the entries of entities that are not
  // loaded.
  std::optional<engine::SaveDict> state = LoadFile();
  if (!state) return;  // a file we cannot read is never written over
  CaptureState(*state);
  SaveFile(*state);
}

void BrixSaveSystem::Load() {
  if (!SaveFileExists()) {
    Log::Info("Save File Does Not Exists!");
    return;
  }
  Log::Info(PathToSaveFile());
  Log::Info("Loading Save File");
  if (std::optional<engine::SaveDict> state = LoadFile()) RestoreState(*state);
}

bool BrixSaveSystem::SaveFileExists() {
  // With an error code given, a path that cannot be checked counts as missing instead of throwing.
  std::error_code ec;
  return std::filesystem::exists(PathToSaveFile(), ec);
}

void BrixSaveSystem::Delete() {
  Log::Info("Deleting Save File");
  std::error_code ec;
  std::filesystem::remove(PathToSaveFile(), ec);
}

bool BrixSaveSystem::SaveFile(const engine::SaveDict& state) { return WriteSaveDictionary(PathToSaveFile(), state); }

std::optional<engine::SaveDict> BrixSaveSystem::LoadFile() { return ReadSaveDictionary(PathToSaveFile()); }

void BrixSaveSystem::CaptureState(engine::SaveDict& state) {
  // An entity's new state replaces the one read from the file. If two entities share an
  // identifier, the later one in the list wins.
  for (SaveableEntity* e : Utils::BrixUtils::GetObjectsInSceneAll<SaveableEntity>())
    state.insert_or_assign(e->uniqueIdentifier, e->CaptureState());
}

void BrixSaveSystem::RestoreState(const engine::SaveDict& state) {
  RestoreEntities(Utils::BrixUtils::GetObjectsInSceneAll<SaveableEntity>(), state, PathToSaveFile());
}

}  // namespace BRIXTOOLS::DataManagement::SaveSystem
