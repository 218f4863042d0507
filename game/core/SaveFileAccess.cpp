/*
 * Reads and writes the save dictionary and hands its entries to entities by their unique
 * identifier. Read and write failures are logged here and also shown in the result: no dictionary,
 * or false.
 */
#include "game/core/SaveFileAccess.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "game/core/SaveableEntity.h"

namespace BRIXTOOLS::DataManagement::SaveSystem {

std::filesystem::path PersistentDataPath() {
  // Without a running application the process's working directory is used.
  if (engine::Application* app = engine::Application::Current()) return app->options().dataDir;
  return std::filesystem::current_path();
}

std::optional<engine::SaveDict> ReadSaveDictionary(const std::filesystem::path& file) {
  engine::SaveFileRead read = engine::ReadSaveFile(file);
  // No dictionary means unreadable, which differs from an empty save: a caller treating both alike
  // could write over the file kept here.
  if (!read.dict) engine::Log::Error("Cannot read save file {}: {}; it is left as it is", file.string(), read.error);
  if (read.empty)
    engine::Log::Warning("Save file {} is empty: read as no save, and written at the next save", file.string());
  return std::move(read.dict);
}

bool WriteSaveDictionary(const std::filesystem::path& file, const engine::SaveDict& state) {
  std::string why = engine::WriteSaveFile(file, state);
  if (!why.empty()) engine::Log::Error("Cannot write save file {}: {}; the old one is kept", file.string(), why);
  return why.empty();
}

void RestoreEntities(const std::vector<SaveableEntity*>& entities, const engine::SaveDict& state,
                     const std::filesystem::path& file) {
  for (SaveableEntity* entity : entities) {
    auto it = state.find(entity->uniqueIdentifier);
    // An entity without an entry keeps its present state; entries that match no entity are passed
    // over.
    if (it == state.end()) continue;
    // Caught inside the loop, so a badly formed entry does not stop the entities after it.
    try {
      entity->RestoreSatate(it->second);
    } catch (const engine::SaveFormatError& e) {
      engine::Log::Error("Save file {}: entry \"{}\" not restored: {}", file.string(), entity->uniqueIdentifier, e.what());
    }
  }
}

}  // namespace BRIXTOOLS::DataManagement::SaveSystem
