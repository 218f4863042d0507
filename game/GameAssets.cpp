#include "game/GameAssets.h"

#include "engine/assets/AssetLibrary.h"
#include "game/racing/RacerDataSO.h"
#include "game/toolkit/EventChannels.h"
#include "game/toolkit/StringSO.h"

namespace game {

void RegisterAssetTypes(engine::AssetLibrary& library) {
  library.RegisterType<Game::RacerDataSO>("RacerDataSO");

  using namespace BRIXTOOLS::Events;
  library.RegisterType<VoidEventChannelSO>("VoidEventChannelSO");
  library.RegisterType<BoolEventChannelSO>("BoolEventChannelSO");
  library.RegisterType<IntEventChannelSO>("IntEventChannelSO");
  library.RegisterType<FloatEventChannelSO>("FloatEventChannelSO");
  library.RegisterType<StringEventChannelSO>("StringEventChannelSO");
  library.RegisterType<StringSO>("StringSO");
}

}  // namespace game
