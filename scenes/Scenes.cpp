#include "scenes/Scenes.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/core/SceneType.h"
#include "game/stable/CustomizationData.h"
#include "scenes/GameplayScene.h"
#include "scenes/feed/FeedScene.h"
#include "scenes/mainmenu/MainMenuScene.h"
#include "scenes/models/Models.h"

namespace scenes {

void RegisterScenes(engine::SceneManager& manager) {
  models::RegisterWearables(Game::RegisterWearableModel);
  // Scenes without a builder yet load empty.
  for (int i = 0; i < kSceneCount; ++i)
    manager.Register({i, SceneName(SceneType(i)), nullptr});
  manager.Register({int(SceneType::MainMenu), SceneName(SceneType::MainMenu), BuildMainMenuScene});
  manager.Register({int(SceneType::Gameplay), SceneName(SceneType::Gameplay), BuildGameplayScene});
  manager.Register({int(SceneType::Feed), SceneName(SceneType::Feed), BuildFeedScene});
}

}  // namespace scenes
