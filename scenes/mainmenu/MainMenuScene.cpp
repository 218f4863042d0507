// The MainMenu scene (build index 0): the player's selected horse standing in the stable yard
// with its rider up, the stats bar across the top, and the screens over it: the hub, the mode
// choice, the level list, the stable and the first-run tutorial. Every menu works with the mouse
// and, through the navigator, with the keyboard alone.

#include "scenes/mainmenu/MainMenuScene.h"

#include "engine/app/Application.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/core/Log.h"
#include "engine/packages/locomotion/AnimalController.h"
#include "engine/packages/locomotion/MountedRider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/core/GameManager.h"
#include "game/racing/PlayerHorse.h"
#include "game/racing/RaceSettingsSO.h"
#include "game/racing/Rider.h"
#include "game/tutorial/TutorialManager.h"
#include "scenes/gameplay/Models.h"
#include "scenes/mainmenu/Hub.h"
#include "scenes/mainmenu/MenuFlow.h"
#include "scenes/mainmenu/StableScreen.h"
#include "scenes/mainmenu/StatsBar.h"
#include "scenes/models/Models.h"
#include "scenes/ui/Layout.h"
#include "scenes/ui/MenuNavigator.h"

namespace scenes {

using engine::Ref;
using engine::SceneObject;
using engine::Vec3;

namespace {

// The player's horse as the yard shows it: not a race horse, so it only stands and shows its looks.
Game::PlayerHorse& AddStableHorse(engine::Scene& scene, const Game::RaceSettingsSO& settings) {
  SceneObject& o = scene.CreateObject("PlayerHorse");
  // The rider mounts a locomotion controller; held, it keeps the horse standing.
  o.AddComponent<engine::AnimalController>().SetEnabled(false);
  auto& horse = o.AddComponent<Game::PlayerHorse>();
  horse.isRaceHorse = false;
  horse.customizationData = settings.stable;
  SceneObject& saddle = AddDressedHorseModel(horse);
  SceneObject& riderObject = saddle.CreateChild("PlayerRider");
  riderObject.AddComponent<engine::MountedRider>();
  auto& rider = riderObject.AddComponent<Game::Rider>();
  AddRiderModel(riderObject, rider.skinMaterialChanger, rider.hairMaterialChanger);
  return horse;
}

}  // namespace

void BuildMainMenuScene(engine::Scene& scene) {
  engine::World& world = engine::World::Current();
  const engine::AssetLibrary& library = engine::AssetLibrary::Current();
  Game::RaceSettingsSO* settings = library.Find<Game::RaceSettingsSO>("RaceSettings");
  if (!settings) {
    engine::Log::Error("MainMenu: no RaceSettings data asset with the stable; the scene stays empty");
    return;
  }

  // The long-lived game manager: made by the first scene of the run, kept across scene loads.
  Game::GameManager* gameManager = world.FindFirst<Game::GameManager>(true);
  if (!gameManager) gameManager = &scene.CreateObject("GameManager").AddComponent<Game::GameManager>();

  SceneObject& env = scene.CreateObject("Environment");
  models::BuildStableYard(env);
  env.SetActive(false);  // the tutorial manager switches the scenery on

  Game::PlayerHorse& horse = AddStableHorse(scene, *settings);
  gameManager->playerHorse = horse;

  SceneObject& cameraObject = scene.CreateObject("MainCamera");
  cameraObject.SetTag("MainCamera");
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.fieldOfView = 45.0f;
  camera.farClip = 200.0f;

  // ---- Screens ------------------------------------------------------------------------------
  SceneObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  auto& flow = canvas.AddComponent<MenuFlow>();
  flow.horse = horse.sceneObject();
  flow.camera = camera;
  flow.hubEye = {0.0f, 2.2f, -6.4f};
  flow.hubLook = {0.0f, 0.85f, 0.0f};
  flow.stableEye = {-1.6f, 1.9f, -5.2f};
  flow.stableLook = {-1.35f, 1.25f, 0.0f};

  BuildStatsBar(canvas);
  HubParts hub = BuildHub(canvas, flow);
  ModeParts modes = BuildModeScreen(canvas, flow);
  StableScreenParts stable = BuildStableScreen(canvas, flow);
  flow.hub = hub.root;
  flow.modes = modes.root;
  flow.stable = stable.root;

  Ref<MenuFlow> flowRef(&flow);
  hub.race->onClick.Add(flowRef, [flowRef] { flowRef->ShowModes(); });
  modes.story->onClick.Add(flowRef, [flowRef] { flowRef->ShowLevels(); });
  hub.quit->onClick.Add([] {
    if (engine::Application* app = engine::Application::Current()) app->RequestQuit();
  });

  // The first-run tutorial over everything but the focus frame.
  auto& tutorial = scene.CreateObject("TutorialManager").AddComponent<TutorialManager>();
  tutorial.Env = env;
  BuildTutorialSteps(canvas, tutorial, hub);

  flow.note = ui::Label(canvas, "Note", "", {0.5f, 0}, {0.5f, 0}, {0, 100}, {700, 40}, 26,
                        engine::TextAlign::MiddleCenter, ui::colors::kGold);
  auto& navigator = canvas.AddComponent<ui::MenuNavigator>();
  SceneObject& frame = ui::Fill(canvas, "FocusFrame");
  frame.AddComponent<ui::FocusFrame>().navigator = navigator;
}

}  // namespace scenes
