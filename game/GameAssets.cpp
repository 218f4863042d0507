#include "game/GameAssets.h"

#include "engine/assets/AssetLibrary.h"
#include "game/racing/RacerDataSO.h"

namespace game {

void RegisterAssetTypes(engine::AssetLibrary& library) {
  library.RegisterType<Game::RacerDataSO>("RacerDataSO");
}

}  // namespace game
