#include "scenes/GameSetUp.h"

#include "engine/app/Application.h"
#include "game/GameAssets.h"
#include "game/core/SceneType.h"
#include "scenes/Scenes.h"
#include "scenes/gameplay/StartLevel.h"
#include "scenes/settings/Toolkit.h"

namespace scenes {

void SetUpGame(engine::Application& app) {
  app.registerAssetTypes = game::RegisterAssetTypes;
  app.registerScenes = RegisterScenes;
  app.firstScene = SceneName(SceneType::MainMenu);
  app.beforeFirstScene = [&app] { return ApplyStartLevel(app.options()); };
  // The settings, music and save manager every scene shares, from the first scene on.
  app.onStarted.Add([] { EnsureToolkit(); });
}

}  // namespace scenes
