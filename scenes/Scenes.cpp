#include "scenes/Scenes.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/core/SceneType.h"
#include "game/stable/CustomizationData.h"
#include "scenes/GameplayScene.h"
#include "scenes/feed/FeedScene.h"
#include "scenes/gameplay/LevelTemplate.h"
#include "scenes/grooming/GroomingScene.h"
#include "scenes/mainmenu/MainMenuScene.h"
#include "scenes/models/Models.h"
#include "scenes/muckout/MuckOutScene.h"
#include "scenes/paddock/PaddockScene.h"
#include "scenes/settings/Toolkit.h"
#include "scenes/treat/TreatScene.h"

namespace scenes {

void RegisterScenes(engine::SceneManager& manager) {
  InstallLevelTemplates();
  models::RegisterWearables(Game::RegisterWearableModel);
  // Scenes without a builder yet load empty.
  for (int i = 0; i < kSceneCount; ++i)
    manager.Register({i, SceneName(SceneType(i)), nullptr});
  manager.Register({int(SceneType::MainMenu), SceneName(SceneType::MainMenu), BuildMainMenuScene});
  manager.Register({int(SceneType::Gameplay), SceneName(SceneType::Gameplay), BuildGameplayScene});
  manager.Register({int(SceneType::Feed), SceneName(SceneType::Feed), BuildFeedScene});
  manager.Register({int(SceneType::Treat), SceneName(SceneType::Treat), BuildTreatScene});
  manager.Register({int(SceneType::Grooming), SceneName(SceneType::Grooming), BuildGroomingScene});
  manager.Register({int(SceneType::PadockCleanUp), SceneName(SceneType::PadockCleanUp), BuildPaddockScene});
  manager.Register({int(SceneType::MockOut), SceneName(SceneType::MockOut), BuildMuckOutScene});
  // The settings, music and save manager every scene shares come with the first scene.
  manager.onSceneLoaded.Add([](engine::Scene&) { EnsureToolkit(); });
}

}  // namespace scenes
