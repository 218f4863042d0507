#pragma once
// The toolkit's saver with a configured file: it gathers every saveable entity of the loaded
// scenes, active or not, into one dictionary and writes it; entries of entities not loaded now
// stay in the file. Driven by GameDataManager.

#include <filesystem>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/store/SaveFile.h"

namespace BRIXTOOLS::DataManagement::SaveSystem {

class BrixSaveSystem : public engine::Component {
 public:
  std::string saveFilePath;        // a file name, or a path
  bool usePersistentPath = true;   // put the file in the data folder
  std::string pathToSaveFile;      // worked out on first use, then kept

  const std::string& PathToSaveFile();

  void Save();
  void Load();
  bool SaveFileExists();
  void Delete();

  bool SaveFile(const engine::SaveDict& state);
  std::optional<engine::SaveDict> LoadFile();  // none when the file cannot be read
  void CaptureState(engine::SaveDict& state);
  void RestoreState(const engine::SaveDict& state);
};

}  // namespace BRIXTOOLS::DataManagement::SaveSystem
