// The MainMenu scene (build index 0): the player's selected horse standing in the stable yard
// with its rider up, the stats bar across the top, and the screens over it: the hub, the mode
// choice, the level list, the stable and the first-run tutorial. Every menu works with the mouse
// and, through the navigator, with the keyboard alone.

#include "scenes/mainmenu/MainMenuScene.h"

#include <fmt/format.h>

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
#include "game/ads/AnalyticsEventCollector.h"
#include "game/ads/RewardedAdButton.h"
#include "game/core/GameManager.h"
#include "game/core/GameUtils.h"
#include "game/core/QuietInstance.h"
#include "game/core/StuntSceneManager.h"
#include "game/levels/ModeManager.h"
#include "game/levels/StuntSceneLoader.h"
#include "game/stable/HorseSelection.h"
#include "game/racing/ChampionshipStarter.h"
#include "game/racing/PlayerHorse.h"
#include "game/racing/RaceSettingsSO.h"
#include "game/racing/Rider.h"
#include "game/toolkit/utilities/ExitGame.h"
#include "game/tutorial/TutorialManager.h"
#include "scenes/SceneServices.h"
#include "scenes/gameplay/Models.h"
#include "scenes/loading/SceneLoaderSetUp.h"
#include "scenes/mainmenu/Credits.h"
#include "scenes/mainmenu/Greeting.h"
#include "scenes/mainmenu/Hub.h"
#include "scenes/mainmenu/LevelScreen.h"
#include "scenes/mainmenu/MenuAutoPlayer.h"
#include "scenes/mainmenu/MenuFlow.h"
#include "scenes/mainmenu/MenuMotion.h"
#include "scenes/mainmenu/StableDecor.h"
#include "scenes/mainmenu/StableScreen.h"
#include "scenes/mainmenu/StatsBar.h"
#include "scenes/mainmenu/YardProps.h"
#include "scenes/models/Models.h"
#include "scenes/settings/SettingsPanel.h"
#include "scenes/ui/DialogueView.h"
#include "scenes/ui/Layout.h"
#include "scenes/ui/MenuNavigator.h"

namespace scenes {

using engine::Ref;
using engine::SceneObject;
using engine::Vec3;

namespace {

constexpr int kAdvertCoins = 50;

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
  AddSceneServices(world);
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
  BuildYardProps(models::BuildStableYard(env));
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
  LevelScreenParts levels = BuildLevelScreen(canvas, flow);
  StableScreenParts stable = BuildStableScreen(canvas, flow);
  flow.hub = hub.root;
  flow.modes = modes.root;
  flow.levels = levels.root;
  flow.stable = stable.root;
  AddStableDecorations(scene, env, *stable.root);
  AnimateMenuScreens(hub, modes, levels, stable);

  // ---- What the buttons do ------------------------------------------------------------------
  StuntSceneLoader& loader = AddStuntSceneLoader(scene);
  SceneObject& services = scene.CreateObject("MenuServices");
  auto& analytics = services.AddComponent<AnalyticsEventCollector>();
  auto& modeManager = services.AddComponent<BRIXTOOLS::LevelManagement::ModeManager>();
  auto& utils = services.AddComponent<Game::GameUtils>();
  Ref<MenuFlow> flowRef(&flow);
  Ref<AnalyticsEventCollector> sent(&analytics);
  Ref<StuntSceneLoader> load(&loader);

  hub.race->onClick.Add(sent, [sent] { sent->ClickOnRaceRide(); });
  hub.race->onClick.Add(flowRef, [flowRef] { flowRef->ShowModes(); });
  // The mode buttons are numbered from 1 in the events, as the level events count from the menu.
  Ref<BRIXTOOLS::LevelManagement::ModeManager> mode(&modeManager);
  modes.story->onClick.Add(mode, [mode] { mode->SetCurrentMode(BRIXTOOLS::LevelManagement::ModeType::Story); });
  modes.story->onClick.Add(sent, [sent] { sent->ClickonModeBtn(1); });
  modes.story->onClick.Add(flowRef, [flowRef] { flowRef->ShowLevels(); });
  // A confirmed and paid entry raises the loading screen; that is the level's start.
  levels.confirm->onClick.Add(sent, [sent] {
    StuntSceneManager* m = Game::QuietInstance<StuntSceneManager>();
    if (m && m->IsLoading()) sent->ClickonlevelBtn();
  });

  using CareCall = void (AnalyticsEventCollector::*)();
  using LoadCall = void (StuntSceneLoader::*)();
  const std::pair<CareCall, LoadCall> care[5] = {
      {&AnalyticsEventCollector::ClickonFeed, &StuntSceneLoader::LoadFeed},
      {&AnalyticsEventCollector::ClickonTreat, &StuntSceneLoader::LoadTreat},
      {&AnalyticsEventCollector::Clickonpaddock, &StuntSceneLoader::LoadPadockCleaning},
      {&AnalyticsEventCollector::Clickonmockout, &StuntSceneLoader::LoadMockOut},
      {&AnalyticsEventCollector::Clickongroom, &StuntSceneLoader::LoadWash}};
  for (std::size_t i = 0; i < 5; ++i) {
    hub.care[i]->onClick.Add(sent, [sent, call = care[i].first] { ((*sent).*call)(); });
    hub.care[i]->onClick.Add(load, [load, call = care[i].second] { ((*load).*call)(); });
  }

  auto& advert = hub.advert->sceneObject().AddComponent<Game::Ads::RewardedAdButton>();
  hub.advert->sceneObject().AddComponent<RewardedAvailability>().button = *hub.advert;
  Ref<Game::GameUtils> pay(&utils);
  advert.onRewardedAdsDisplayed.Add(pay, [pay, flowRef] {
    pay->AddCoins(kAdvertCoins);
    if (flowRef) flowRef->Note(fmt::format("+{} coins for watching!", kAdvertCoins));
  });
  auto& exit = services.AddComponent<BRIXTOOLS::Utils::MiniComponents::ExitGame>();
  hub.quit->onClick.Add(&exit, &BRIXTOOLS::Utils::MiniComponents::ExitGame::Exit);

  // The first-run tutorial over everything but the focus frame.
  auto& tutorial = scene.CreateObject("TutorialManager").AddComponent<TutorialManager>();
  tutorial.Env = env;
  BuildTutorialSteps(canvas, tutorial, hub);

  // Settings beside Quit: the same screen the race's pause panel opens, over the menus.
  SettingsScreen& settingsScreen = BuildSettingsPanel(canvas);
  ui::MakeButton(*hub.root, "Settings", "Settings", {1, 0}, {1, 0}, {-216, 30}, {170, 60}, ui::colors::kQuiet, 24)
      .onClick.Add(&settingsScreen, &SettingsScreen::Open);
  BuildCredits(canvas, *hub.root, flow);
  // The keeper greets a new player over everything else.
  ui::DialogueBox* greeting = BuildGreeting(canvas, tutorial);

  flow.note = ui::Label(canvas, "Note", "", {0.5f, 0}, {0.5f, 0}, {0, 100}, {700, 40}, 26,
                        engine::TextAlign::MiddleCenter, ui::colors::kGold);
  const engine::Application* app = engine::Application::Current();
  if (app && app->options().autoplay) {
    auto& player = services.AddComponent<MenuAutoPlayer>();
    player.flow = flow;
    player.tutorial = tutorial;
    player.greeting = greeting;
    player.race = *hub.race;
    player.stable = *hub.stable;
    player.story = *modes.story;
    player.confirm = *levels.confirm;
    for (engine::Button* card : levels.cards) player.levelCards.emplace_back(card);
    player.starterBody = levels.starter->sceneObject().child(0);
    player.notFitPopUp = levels.starter->notFitPopUp;
    player.starter = *levels.starter;
    for (engine::Button* b : hub.care) player.care.emplace_back(b);
    player.horses = *stable.horses;
    player.next = *stable.next;
    player.buy = *stable.buy;
    player.select = *stable.select;
    player.stableBack = *stable.back;
    player.races = std::max(1, app->options().races);
  }

  auto& navigator = canvas.AddComponent<ui::MenuNavigator>();
  SceneObject& frame = ui::Fill(canvas, "FocusFrame");
  frame.AddComponent<ui::FocusFrame>().navigator = navigator;
}

}  // namespace scenes
