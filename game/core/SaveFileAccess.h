#pragma once
// What both savers do with the file: read it (reporting a damaged one in one line and leaving it
// alone), write it, and restore entities from it one by one, so one bad entry costs only itself.

#include <filesystem>
#include <optional>
#include <vector>

#include "engine/store/SaveFile.h"

namespace BRIXTOOLS::DataManagement::SaveSystem {

class SaveableEntity;

std::filesystem::path PersistentDataPath();  // the run's data folder

// The file's dictionary; an empty one when there is no file, or when the file is empty (with one
// log line naming it: the next save writes it); none (and one log line naming the file and the
// reason) when it cannot be read, and then it is never written over.
std::optional<engine::SaveDict> ReadSaveDictionary(const std::filesystem::path& file);
bool WriteSaveDictionary(const std::filesystem::path& file, const engine::SaveDict& state);
void RestoreEntities(const std::vector<SaveableEntity*>& entities, const engine::SaveDict& state,
                     const std::filesystem::path& file);

}  // namespace BRIXTOOLS::DataManagement::SaveSystem
