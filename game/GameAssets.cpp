/*
 * Tells the asset library which C++ class stands behind each type name. RegisterAssetTypes makes
 * one RegisterType call per class on the library the caller passes in and keeps nothing itself.
 * The calls cover engine materials and sprites, game settings, level and quest data, event
 * channels, save data and dialogue. A new asset class needs its header included and a call of its
 * own in the function.
 */
#include "game/GameAssets.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/render/Material.h"
#include "game/ads/AdSettingsSO.h"
#include "game/core/LoadingScreensSO.h"
#include "game/core/GameData.h"
#include "game/dialogue/DialogueTreeSO.h"
#include "game/dialogue/PortraitSpriteAsset.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelsData.h"
#include "game/levels/Quest.h"
#include "game/racing/CourseSO.h"
#include "game/racing/RaceSettingsSO.h"
#include "game/racing/RacerDataSO.h"
#include "game/stable/CustomizationData.h"
#include "game/stable/CareSettingsSO.h"
#include "game/toolkit/BrixEvent.h"
#include "game/toolkit/EventChannels.h"
#include "game/toolkit/StringSO.h"
#include "game/toolkit/UIMotionSO.h"

namespace game {

// The string is the name the type is registered under and need not match the class: MaterialAsset
// goes by "Material" and PortraitSpriteAsset by "PortraitSprite". It is a plain literal, so the
// compiler notices neither a misspelling nor a class renamed without it.
void RegisterAssetTypes(engine::AssetLibrary& library) {
  library.RegisterType<engine::MaterialAsset>("Material");
  library.RegisterType<engine::SpriteAsset>("Sprite");
  library.RegisterType<Game::RacerDataSO>("RacerDataSO");
  library.RegisterType<Game::CourseSO>("CourseSO");
  library.RegisterType<Game::RaceSettingsSO>("RaceSettingsSO");
  library.RegisterType<Game::CareSettingsSO>("CareSettingsSO");
  library.RegisterType<Game::Ads::AdSettingsSO>("AdSettingsSO");
  library.RegisterType<LoadingScreensSO>("LoadingScreensSO");
  library.RegisterType<Game::UIMotionSO>("UIMotionSO");
  library.RegisterType<Game::MaterialsCollection>("MaterialsCollection");
  library.RegisterType<Game::ObjectsCollection>("ObjectsCollection");
  library.RegisterType<BRIXTOOLS::LevelManagement::LevelData>("LevelData");
  library.RegisterType<BRIXTOOLS::LevelManagement::LevelsData>("LevelsData");
  library.RegisterType<BRIXTOOLS::QuestSystem::QuestsTreeDataSO>("QuestsTreeDataSO");

  using namespace BRIXTOOLS::Events;
  // The using directive above lets the channel classes go without their namespace, and it ends
  // with this function.
  library.RegisterType<VoidEventChannelSO>("VoidEventChannelSO");
  library.RegisterType<BoolEventChannelSO>("BoolEventChannelSO");
  library.RegisterType<IntEventChannelSO>("IntEventChannelSO");
  library.RegisterType<FloatEventChannelSO>("FloatEventChannelSO");
  library.RegisterType<StringEventChannelSO>("StringEventChannelSO");
  library.RegisterType<StringSO>("StringSO");
  library.RegisterType<BRIXTOOLS::Gameplay::EventSystem::BrixEvent>("BrixEvent");

  library.RegisterType<BRIXTOOLS::DataManagement::SaveSystem::GameData>("GameData");

  library.RegisterType<BRIXTOOLS::DialogueSystem::DialogueTreeSO>("DialogueTreeSO");
  library.RegisterType<PortraitSpriteAsset>("PortraitSprite");
}

}  // namespace game
