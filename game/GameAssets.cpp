#include "game/GameAssets.h"

#include "engine/assets/AssetLibrary.h"

namespace game {

void RegisterAssetTypes(engine::AssetLibrary& /*library*/) {
  // Asset types join here as the game grows: library.RegisterType<RacerDataSO>("RacerDataSO").
}

}  // namespace game
