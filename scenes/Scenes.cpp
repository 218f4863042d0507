/*
 * Fills the scene manager in two passes. A loop first enters a null builder for each index below
 * kSceneCount, then seven of those indices are registered again with a real builder. Level
 * templates and wearable models are installed before either pass, so that setup is done before the
 * manager holds any builder from here.
 */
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
#include "scenes/treat/TreatScene.h"
#include "scenes/ui/ClickSounds.h"

namespace scenes {

void RegisterScenes(engine::SceneManager& manager) {
  InstallLevelTemplates();
  models::RegisterWearables(Game::RegisterWearableModel);
  // Scenes without a builder yet load empty.
  for (int i = 0; i < kSceneCount; ++i)
    manager.Register({i, SceneName(SceneType(i)), nullptr});
  // Every built scene's buttons click.
  auto clicking = [](void (*build)(engine::Scene&)) {
    // The function pointer is captured by value because the returned lambda outlives this call and
    // its parameter.
    return [build](engine::Scene& scene) {
      // The build comes first, so the buttons it makes are already in the scene when the click
      // sounds are added.
      build(scene);
      ui::AddClickSounds(scene);
    };
  };
  // These indices already hold a null entry from the loop, so the calls from here on must stay
  // below it.
  manager.Register({int(SceneType::MainMenu), SceneName(SceneType::MainMenu), clicking(BuildMainMenuScene)});
  manager.Register({int(SceneType::Gameplay), SceneName(SceneType::Gameplay), clicking(BuildGameplayScene)});
  manager.Register({int(SceneType::Feed), SceneName(SceneType::Feed), clicking(BuildFeedScene)});
  manager.Register({int(SceneType::Treat), SceneName(SceneType::Treat), clicking(BuildTreatScene)});
  manager.Register({int(SceneType::Grooming), SceneName(SceneType::Grooming), clicking(BuildGroomingScene)});
  manager.Register({int(SceneType::PadockCleanUp), SceneName(SceneType::PadockCleanUp), clicking(BuildPaddockScene)});
  manager.Register({int(SceneType::MockOut), SceneName(SceneType::MockOut), clicking(BuildMuckOutScene)});
}

}  // namespace scenes
