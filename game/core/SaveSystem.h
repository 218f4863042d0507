#pragma once
// The toolkit's other saver: each operation takes a file name in the data folder. It saves only
// the active saveable entities, records the scene that was active, and can load that scene again
// and then restore it.

#include <filesystem>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/store/SaveFile.h"
#include "engine/time/Routine.h"

namespace BRIXTOOLS::DataManagement::SaveSystem {

class SaveSystem : public engine::Component {
 public:
  static constexpr const char* kSceneKey = "currentSceneBuildIndex";

  void Save(const std::string& saveFile);
  void Load(const std::string& saveFile);
  // Loads the recorded scene (the active one when none is recorded), then restores. The restore
  // happens only if this component's object survives the scene change.
  engine::Routine LoadLastScene(std::string saveFile);
  void Delete(const std::string& saveFile);

  bool SaveFile(const std::string& saveFile, const engine::SaveDict& state);
  std::optional<engine::SaveDict> LoadFile(const std::string& saveFile);
  void CaptureState(engine::SaveDict& state);
  void RestoreState(const engine::SaveDict& state, const std::string& saveFile);
  std::filesystem::path GetPathFromSaveFile(const std::string& saveFile) const;
};

}  // namespace BRIXTOOLS::DataManagement::SaveSystem
