#pragma once
// The toolkit's game data asset: the log switch read at start-up and a coin counter kept within
// its bounds, saved through GameDataManager.

#include <cstdint>

#include "engine/assets/DataAsset.h"
#include "engine/core/Math.h"
#include "engine/events/CallbackList.h"
#include "engine/store/SaveFile.h"

namespace BRIXTOOLS::DataManagement::SaveSystem {

class GameData : public engine::DataAsset {
 public:
  bool debugMode = true;              // false: the whole log is off from start-up on
  std::int32_t coins = 0;
  glm::ivec2 minMaxCoins{0, 100};  // x the least, y the most
  engine::CallbackList<> onCoinsUpdated;  // after every coin operation, changed or not

  bool DebugMode() const { return debugMode; }
  std::int32_t Coins() const { return coins; }

  void AddCoins(int amount);
  void SubtractCoins(int amount);
  void SetCoins(int amount);
  void ClampCoins();

  engine::SaveValue CaptureState() const;
  // Does not switch the log: only start-up does.
  void RestoreState(const engine::SaveValue& state);

  void Read(const engine::JsonNode& node) override;
};

}  // namespace BRIXTOOLS::DataManagement::SaveSystem
