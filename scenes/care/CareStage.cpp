/*
 * Builds the common part of a care scene in code and wires it to CareFlow. BuildCareStageWith
 * makes the objects in turn, gives the flow references to the panels, texts and buttons it drives,
 * and returns a CareStage of plain pointers into the same scene. A scene's builder then fills in
 * the rest through that struct, using Aim for the camera and ShowProgress or ShowProgressOf for
 * the bar. Showing and hiding the panels during the visit is left to the flow.
 */
#include "scenes/care/CareStage.h"

#include <fmt/format.h>

#include "engine/app/Application.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/Slider.h"
#include "game/core/GameManager.h"
#include "game/core/GameUtils.h"
#include "game/racing/PlayerHorse.h"
#include "game/racing/RaceSettingsSO.h"
#include "game/stable/CareSettingsSO.h"
#include "game/stable/Clean.h"
#include "game/stable/StatItemUI.h"
#include "game/stable/StatsUIManager.h"
#include "game/tutorial/tutorialPanelController.h"
#include "scenes/care/CareFlow.h"
#include "scenes/gameplay/Models.h"
#include "scenes/ui/Layout.h"
#include "scenes/ui/PopText.h"

namespace scenes::care {

using engine::Color;
using engine::Ref;
using engine::SceneObject;
using engine::TextAlign;
using engine::Vec2;
using engine::Vec3;
namespace colors = ui::colors;

// A missing asset is only logged, so the caller has to test for null before building: the stage
// takes the settings by reference.
Game::CareSettingsSO* FindCareSettings(const std::string& name) {
  auto* found = engine::AssetLibrary::Current().Find<Game::CareSettingsSO>(name);
  if (!found) engine::Log::Error("{}: no CareSettingsSO data asset named {}; the scene stays empty", name, name);
  return found;
}

SceneObject* CarePlayerHolder(const CareStage& stage, const std::string& name) {
  const engine::Application* app = engine::Application::Current();
  if (!app || !app->options().autoplay || !stage.scene) return nullptr;
  return &stage.scene->CreateObject(name);
}

// The two points must differ, since the view direction is their difference.
void Aim(engine::Camera& camera, Vec3 from, Vec3 at) {
  SceneObject& o = camera.sceneObject();
  o.SetPosition(from);
  o.SetRotation(engine::LookRotation(at - from));
}

void ShowProgress(CareStage& stage, int done, int total, const std::string& noun) {
  // A total of 0 counts as complete and fills the bar, which also avoids the division by zero; 3
  // of 12 gives 0.25.
  if (stage.screens.progress) stage.screens.progress->SetValue(total > 0 ? float(done) / float(total) : 1.0f);
  if (stage.screens.count) stage.screens.count->SetText(fmt::format("{} / {} {}", done, total, noun));
}

void PopOverCount(const CareStage& stage, const std::string& text) {
  if (stage.screens.count)
    ui::PopText(stage.screens.count->sceneObject(), text, {0, 8}, ui::colors::kGold, 32);
}

void ShowProgressOf(CareStage& stage, Game::Clean& clean, const std::string& noun) {
  Ref<Game::Clean> counter(&clean);
  // The handler outlives this call, and the caller's stage may not, so it keeps its own copy. The
  // copy holds pointers, so it still moves the same bar and count.
  CareStage copy = stage;
  auto show = [copy, counter, noun]() mutable {
    // A count that passes what is required is held at the limit: 13 of 12 is shown as 12 / 12.
    if (counter) ShowProgress(copy, std::min(counter->currentValue, counter->requiredValue), counter->requiredValue, noun);
  };
  // Shown once now, since the handler first runs at the next increment.
  show();
  clean.onValueIncremented.Add(counter, [show, copy]() mutable {
    show();
    PopOverCount(copy);
  });
}

namespace {

// The long-lived game manager: made by the first scene of the run that needs it.
Game::GameManager& EnsureGameManager(engine::Scene& scene) {
  // Searches the world and not just this scene, so a manager made by an earlier scene is used
  // again and a second one is not added.
  if (auto* gm = engine::World::Current().FindFirst<Game::GameManager>(true)) return *gm;
  return scene.CreateObject("GameManager").AddComponent<Game::GameManager>();
}

Game::PlayerHorse& AddHorse(engine::Scene& scene, Vec3 at, float yaw) {
  SceneObject& o = scene.CreateObject("PlayerHorse");
  o.SetPosition(at);
  o.SetEulerAngles({0.0f, yaw, 0.0f});
  auto& horse = o.AddComponent<Game::PlayerHorse>();
  horse.isRaceHorse = false;
  // Without the asset the horse is still made and returned, only with customizationData left as it
  // was.
  if (auto* race = engine::AssetLibrary::Current().Find<Game::RaceSettingsSO>("RaceSettings"))
    horse.customizationData = race->stable;
  else
    engine::Log::Error("care scene: no RaceSettings data asset, so no stable to show the horse from");
  AddHorseModel(o, horse.skinMaterialChanger, horse.hairMaterialChanger);
  return horse;
}

// The stats bar: coins, then the horse's health, love and energy.
void AddStatsBar(SceneObject& hud) {
  SceneObject& bar = hud.CreateChild("StatsBar");
  // Four chips at a step of 118; each is 112 wide, which leaves 6 between neighbours. The 4 here
  // and the one in the loop have to match the table of chips.
  ui::Place(bar, {1, 1}, {1, 1}, {-16, -16}, {4 * 118.0f, 44});
  auto& stats = bar.AddComponent<Game::StatsUIManager>();
  struct Chip {
    const char* name;
    Game::StatType type;
    Color color;
    bool bounded;
  };
  const Chip chips[] = {{"Coins", Game::StatType::Coins, {0.95f, 0.75f, 0.15f, 1}, false},
                        {"Health", Game::StatType::Health, {0.85f, 0.25f, 0.3f, 1}, true},
                        {"Love", Game::StatType::Love, {0.95f, 0.45f, 0.7f, 1}, true},
                        {"Energy", Game::StatType::Energy, {0.3f, 0.75f, 0.35f, 1}, false}};
  for (int i = 0; i < 4; ++i) {
    const Chip& c = chips[i];
    SceneObject& chip = ui::Panel(bar, c.name, {0, 1}, {0, 1}, {118.0f * float(i), 0}, {112, 44});
    ui::Panel(chip, "Swatch", {0, 0.5f}, {0, 0.5f}, {6, 0}, {10, 30}, c.color);
    ui::Label(chip, "Caption", c.name, {0, 1}, {0, 1}, {20, -2}, {90, 16}, 13, TextAlign::MiddleLeft);
    auto& item = chip.AddComponent<Game::StatItemUI>();
    item.type = c.type;
    item.useMaxValue = c.bounded;
    item.statText = ui::Label(chip, "Value", "-", {0, 0}, {0, 0}, {20, 2}, {90, 24}, 20, TextAlign::MiddleLeft);
    Ref<Game::StatItemUI> ref(&item);
    // Hands the item to the manager's slot for its type. Energy is the only type in the table that
    // reaches the default, so a new chip needs a case of its own or it would replace energy.
    switch (c.type) {
      case Game::StatType::Coins: stats.coins = ref; break;
      case Game::StatType::Health: stats.health = ref; break;
      case Game::StatType::Love: stats.love = ref; break;
      default: stats.energy = ref; break;
    }
  }
}

// One card per tutorial text, down the left side; "Got it" puts a card away.
SceneObject& AddTutorialCards(SceneObject& hud, tutorialPanelController& panel, const std::vector<std::string>& texts) {
  SceneObject& column = hud.CreateChild("Tutorial");
  ui::Place(column, {0, 1}, {0, 1}, {16, -120}, {380, 400});
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // Cards are 112 high at a step of 120, so 8 units stay between them. The third starts at 240
    // and ends at 352 of the column's 400.
    SceneObject& card = ui::Panel(column, fmt::format("TutorialStep{}", i), {0, 1}, {0, 1},
                                  {0, -120.0f * float(i)}, {380, 112}, {0.1f, 0.22f, 0.38f, 0.92f});
    ui::Label(card, "Number", fmt::format("{}", i + 1), {0, 1}, {0, 1}, {8, -6}, {30, 30}, 24, TextAlign::MiddleCenter,
              colors::kGold);
    ui::Label(card, "Text", texts[i], {0, 1}, {0, 1}, {42, -6}, {330, 70}, 17, TextAlign::UpperLeft);
    engine::Button& ok = ui::MakeButton(card, "GotIt", "Got it", {1, 0}, {1, 0}, {-8, 6}, {96, 28}, colors::kAction, 16);
    Ref<SceneObject> cardRef(&card);
    // cardRef is copied into the handler, which runs on a later click, long after this loop has
    // ended.
    ok.onClick.Add(cardRef, [cardRef] { cardRef->SetActive(false); });
    card.SetActive(false);  // the starter opens them on the first play
    panel.ObjectsofTutorial.emplace_back(&card);
  }
  return column;
}

}  // namespace

// The two function pointers add the scene's own starter and marker types, so this long body need
// not be a template.
CareStage BuildCareStageWith(engine::Scene& scene, SceneType type, Game::CareSettingsSO& settings, Vec3 horseAt,
                             float horseYaw, AddStarter addStarter, AddMarker addMarker) {
  CareStage stage;
  stage.scene = &scene;
  stage.settings = &settings;
  Game::GameManager& gm = EnsureGameManager(scene);

  stage.scenery = &scene.CreateObject("Env");
  stage.scenery->SetActive(false);  // the visit marker switches it on
  stage.horse = &AddHorse(scene, horseAt, horseYaw);
  // The flow finds the horse's record through the manager, which can come from an earlier scene,
  // so each stage has to point it at the new horse.
  gm.playerHorse = *stage.horse;

  SceneObject& cameraObject = scene.CreateObject("MainCamera");
  cameraObject.SetTag("MainCamera");
  // Only the lens is set here; where the camera stands is up to Aim.
  stage.camera = &cameraObject.AddComponent<engine::Camera>();
  stage.camera->fieldOfView = 50.0f;
  stage.camera->farClip = 300.0f;

  SceneObject& flowObject = scene.CreateObject("CareFlow");
  auto& flow = flowObject.AddComponent<CareFlow>();
  stage.flow = &flow;
  flow.scene = type;
  flow.settings = &settings;
  flow.utils = flowObject.AddComponent<Game::GameUtils>();
  flow.sound = flowObject.AddComponent<engine::AudioSource>();
  addMarker(flowObject).Env = stage.scenery;
  stage.miniGame = &scene.CreateObject("MiniGame");
  flow.miniGame = stage.miniGame;

  // ---- Screens --------------------------------------------------------------------------------
  CareScreens& s = stage.screens;
  s.canvas = &scene.CreateObject("Canvas");
  s.canvas->AddComponent<engine::Canvas>();

  s.hud = &ui::Fill(*s.canvas, "HUD");
  flow.hud = s.hud;
  SceneObject& head = ui::Panel(*s.hud, "TitlePanel", {0, 1}, {0, 1}, {16, -16}, {720, 92});
  ui::Label(head, "Title", settings.title, {0, 1}, {0, 1}, {16, -6}, {690, 44}, 34, TextAlign::MiddleLeft, colors::kGold);
  s.instructions = &ui::Label(head, "Instructions", settings.instructions, {0, 0}, {0, 0}, {16, 6}, {690, 40}, 18,
                              TextAlign::MiddleLeft);
  AddStatsBar(*s.hud);
  // The stats bar ends 60 below the top edge, 16 of margin plus 44 of height, so the timer at 70
  // sits clear of it.
  s.timer = &ui::Label(*s.hud, "Timer", "", {1, 1}, {1, 1}, {-16, -70}, {300, 48}, 34, TextAlign::MiddleRight,
                       colors::kInk);
  s.timer->sceneObject().SetActive(false);

  SceneObject& progressPanel = ui::Panel(*s.hud, "ProgressPanel", {0.5f, 0}, {0.5f, 0}, {0, 14}, {560, 70});
  s.count = &ui::Label(progressPanel, "Count", "", {0.5f, 1}, {0.5f, 1}, {0, -2}, {540, 30}, 22);
  SceneObject& barObject = progressPanel.CreateChild("ProgressBar");
  ui::Place(barObject, {0.5f, 0}, {0.5f, 0}, {0, 10}, {520, 24});
  s.progress = &ui::MakeSlider(barObject, {0.1f, 0.1f, 0.1f, 0.8f}, {0.3f, 0.8f, 0.4f, 1.0f}, false);
  // The bar only shows progress; the player must not be able to drag it.
  s.progress->interactable = false;
  s.hudMenu = &ui::MakeButton(*s.hud, "MenuButton", "Menu (Esc)", {0, 0}, {0, 0}, {16, 16}, {170, 48}, colors::kQuiet, 20);
  s.hudMenu->onClick.Add(&flow, &CareFlow::BackToMenu);

  // The scene's tutorial: its controller, its cards and its starter.
  SceneObject& tutorialObject = scene.CreateObject("Tutorials");
  stage.tutorials = &tutorialObject.AddComponent<tutorialPanelController>();
  // The flow gets the whole column, so Win and Fail put the cards away in one call whichever of
  // them are still open.
  flow.tutorialCards = AddTutorialCards(*s.hud, *stage.tutorials, settings.tutorial);
  flow.starter = addStarter(tutorialObject);

  // The start panel.
  SceneObject& intro = ui::Panel(*s.canvas, "IntroPanel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {640, 420}, colors::kSheet);
  flow.introPanel = intro;
  ui::Label(intro, "Title", settings.title, {0.5f, 1}, {0.5f, 1}, {0, -18}, {600, 56}, 44, TextAlign::MiddleCenter,
            colors::kGold);
  ui::Label(intro, "Introduction", settings.introduction, {0.5f, 1}, {0.5f, 1}, {0, -84}, {580, 170}, 21,
            TextAlign::UpperCenter);
  // Left empty here: RefreshCost writes the text and sets whether Start can be pressed.
  flow.introCost = ui::Label(intro, "Cost", "", {0.5f, 0}, {0.5f, 0}, {0, 104}, {600, 56}, 22);
  // Start and Back sit on either side of the panel's centre line, 10 away each, so there are 20
  // between them; with 260 each they take 540 of the 640.
  flow.startButton = ui::MakeButton(intro, "StartButton", "Start (Enter)", {0.5f, 0}, {1, 0}, {-10, 24}, {260, 64},
                                    colors::kGo, 26);
  flow.startButton->onClick.Add(&flow, &CareFlow::Begin);
  engine::Button& introMenu = ui::MakeButton(intro, "MenuButton", "Back to menu (Esc)", {0.5f, 0}, {0, 0}, {10, 24},
                                             {260, 64}, colors::kQuiet, 22);
  introMenu.onClick.Add(&flow, &CareFlow::BackToMenu);

  // The finish panel.
  SceneObject& finish = ui::Panel(*s.canvas, "FinishPanel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -30}, {600, 440}, colors::kSheet);
  s.finishPanel = &finish;
  flow.finishPanel = finish;
  flow.finishTitle = ui::Label(finish, "Title", "", {0.5f, 1}, {0.5f, 1}, {0, -18}, {560, 56}, 42, TextAlign::MiddleCenter,
                               colors::kGold);
  ui::Label(finish, "Caption", "You gained", {0.5f, 1}, {0.5f, 1}, {0, -80}, {560, 30}, 20);
  flow.finishGains = ui::Label(finish, "Gains", "", {0.5f, 1}, {0.5f, 1}, {0, -112}, {560, 150}, 28,
                               TextAlign::UpperCenter, colors::kGold);
  flow.finishTime = ui::Label(finish, "Time", "", {0.5f, 0}, {0.5f, 0}, {0, 166}, {560, 26}, 18);
  // An empty row for the scene to fill. It spans 104 to 160 from the bottom, between the buttons,
  // which end at 24 + 64 = 88, and the time line at 166.
  s.finishExtras = &finish.CreateChild("Extras");
  ui::Place(*s.finishExtras, {0.5f, 0}, {0.5f, 0}, {0, 104}, {560, 56});
  flow.againButton = ui::MakeButton(finish, "AgainButton", "Again (Enter)", {0.5f, 0}, {1, 0}, {-10, 24}, {250, 64},
                                    colors::kGo, 24);
  flow.againButton->onClick.Add(&flow, &CareFlow::Again);
  flow.menuButton = ui::MakeButton(finish, "MenuButton", "Menu (Esc)", {0.5f, 0}, {0, 0}, {10, 24}, {250, 64},
                                   colors::kQuiet, 24);
  flow.menuButton->onClick.Add(&flow, &CareFlow::BackToMenu);

  SceneObject& toast = ui::Panel(*s.canvas, "Toast", {0.5f, 1}, {0.5f, 1}, {110, -122}, {600, 44}, {0, 0, 0, 0.75f});
  flow.toastPanel = toast;
  flow.toast = ui::Label(toast, "Text", "", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {590, 40}, 19);
  // The flow's panels are not hidden here; CareFlow::OnStarted leaves just the start panel
  // showing.
  return stage;
}

}  // namespace scenes::care
