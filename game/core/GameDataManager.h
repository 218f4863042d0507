#pragma once
// The toolkit's save-file manager: it hands the game data asset to the save file and drives the
// saver below it, loading when enabled and saving when disabled if asked to. At creation it
// switches the whole log on or off as the game data says.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/ISaveable.h"

namespace BRIXTOOLS::DataManagement::SaveSystem {
class BrixSaveSystem;
class GameData;
}  // namespace BRIXTOOLS::DataManagement::SaveSystem

namespace BRIXTOOLS::Core {

class GameDataManager : public engine::Component, public DataManagement::SaveSystem::ISaveable {
 public:
  bool autoSave = false;  // save when disabled (also at shutdown and scene unload)
  bool autoLoad = false;  // load when enabled
  engine::Ref<DataManagement::SaveSystem::GameData> gameData;
  engine::Ref<DataManagement::SaveSystem::BrixSaveSystem> saveSystem;  // found when created

  DataManagement::SaveSystem::GameData* GameData() const { return gameData.get(); }
  void Save();
  void Load();
  bool SaveFileExists();
  void DeleteSaveFile();

  engine::SaveValue CaptureState() override;
  void RestoreState(const engine::SaveValue& state) override;

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace BRIXTOOLS::Core
