// The Gameplay scene (build index 6): one race of the player's selected horse against seven
// computer horses on the course of the race settings. Everything the race pieces expect to be
// wired in a scene editor is wired here, in the order a reader would look for it: the course,
// the horses, the race manager, the screens, the controls, and the flow around the race.

#include "scenes/GameplayScene.h"

#include <fmt/format.h>

#include "engine/app/Application.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/packages/locomotion/AINavigationControl.h"
#include "engine/packages/locomotion/AnimalController.h"
#include "engine/packages/locomotion/MountedRider.h"
#include "engine/packages/paths/WaypointFollower.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/Slider.h"
#include "game/core/GameManager.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelsData.h"
#include "game/levels/PrisonLevelManager.h"
#include "game/levels/PrisonQuestManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/tutorialPanelController.h"
#include "game/racing/AITarget.h"
#include "game/racing/Barrier.h"
#include "game/racing/CheckPoint.h"
#include "game/racing/CourseSO.h"
#include "game/racing/GameplayCore.h"
#include "game/racing/Gameplayenvcontroller.h"
#include "game/racing/HeadStart.h"
#include "game/racing/HorseAI.h"
#include "game/racing/LapController.h"
#include "game/racing/LeaderboardItemUI.h"
#include "game/racing/LevelFinishUI.h"
#include "game/racing/PlayerHorse.h"
#include "game/racing/RaceManager.h"
#include "game/racing/RaceSettingsSO.h"
#include "game/racing/RaceUI.h"
#include "game/racing/RacerDataSO.h"
#include "game/racing/Rider.h"
#include "game/racing/SprintButton.h"
#include "game/toolkit/BarUI.h"
#include "scenes/SceneServices.h"
#include "scenes/gameplay/AutoPlayer.h"
#include "scenes/gameplay/CameraViewSwitch.h"
#include "scenes/gameplay/FinishMoment.h"
#include "scenes/gameplay/LevelResultScreen.h"
#include "scenes/gameplay/RaceObjectives.h"
#include "scenes/gameplay/RaceTutorial.h"
#include "scenes/gameplay/FollowCamera.h"
#include "scenes/gameplay/Models.h"
#include "scenes/gameplay/RaceControls.h"
#include "scenes/gameplay/RaceFlow.h"
#include "scenes/gameplay/RaceMarkers.h"
#include "scenes/gameplay/RaceSpeed.h"
#include "scenes/gameplay/RaceWatch.h"
#include "scenes/gameplay/ResultMotion.h"
#include "scenes/gameplay/RivalLine.h"
#include "scenes/gameplay/TargetPacer.h"
#include "scenes/settings/SettingsPanel.h"
#include "scenes/ui/Layout.h"
#include "scenes/ui/PanelMotion.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Ref;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using Game::CourseSO;
using Game::RaceSettingsSO;

constexpr int kHorseLayer = 9;  // horses keep apart by their bodies, not by colliders

engine::Quat Facing(Vec3 heading) { return engine::LookRotation(heading); }

// ---------------------------------------------------------------------------------------------
// Horses and riders

void SetUpGallop(engine::AnimalController& animal, const RaceSettingsSO& settings) {
  for (auto& gait : animal.gaits)
    if (gait.name == "Gallop") {
      gait.speed.positionalSpeed = settings.gallopSpeed;
      gait.speed.turnRate = settings.turnRate;
    }
  animal.SetGait(int(animal.gaits.size()) - 1);
  animal.sprintFactor = settings.sprintFactor;
  animal.acceleration = settings.acceleration;
  animal.blockingLayers = engine::Physics::kDefaultRaycastLayers & ~engine::LayerMask::Of(kHorseLayer);
  animal.scrapeSlowdown = settings.scrapeSlowdown;
  animal.bodyLength = settings.bodyLength;
  animal.bodyWidth = settings.bodyWidth;
  animal.groundLayers = engine::LayerMask::Of(engine::Layers::kDefault);
}

template <class H>
H& AddHorse(SceneObject& field, const std::string& name, const RaceSettingsSO& settings) {
  SceneObject& o = field.CreateChild(name);
  o.SetLayer(kHorseLayer);
  SetUpGallop(o.AddComponent<engine::AnimalController>(), settings);
  auto& body = o.AddComponent<engine::CapsuleCollider>();
  body.radius = 0.6f;
  body.height = 2.2f;
  body.center = {0.0f, 1.1f, 0.0f};
  auto& nav = o.CreateChild("Navigation").AddComponent<engine::AINavigationControl>();
  nav.stoppingDistance = 0.5f;
  nav.avoidanceRadius = 1.6f;
  nav.lookAhead = 4.0f;

  H& horse = o.AddComponent<H>();
  horse.runOnPace = settings.runOnPace;
  SceneObject& saddle = std::is_same_v<H, Game::PlayerHorse>
                            ? AddDressedHorseModel(horse)
                            : AddHorseModel(o, horse.skinMaterialChanger, horse.hairMaterialChanger);

  SceneObject& riderObject = saddle.CreateChild(name + "Rider");
  riderObject.AddComponent<engine::MountedRider>();
  auto& rider = riderObject.AddComponent<Game::Rider>();
  AddRiderModel(riderObject, rider.skinMaterialChanger, rider.hairMaterialChanger);
  return horse;
}

// Horses move by sweeps and rays, and only the player's horse listens for contacts, with the
// obstacles it is given: a horse's body meeting another horse, the ground or a fence gives
// contacts nobody reads, so those layer pairs are never tested at all. Trigger volumes a horse
// must set off (the checkpoints) sit on the ignore-raycast layer, which stays on.
void IgnoreUnreadContacts(const Game::PlayerHorse& player, const CourseSO& course) {
  for (int layer : {engine::Layers::kDefault, course.boundaryLayer, kHorseLayer})
    if (!engine::LayerMask::Contains(player.obstacleLayerMask, layer))
      engine::Physics::IgnoreLayerCollision(kHorseLayer, layer);
}

// Probes at the horse's chest: one straight ahead, one angled to each side.
void AddProbes(Game::PlayerHorse& horse, const RaceSettingsSO& settings) {
  auto probe = [&](const char* name, float yaw) {
    SceneObject& p = horse.sceneObject().CreateChild(name);
    p.SetLocalPosition({0.0f, 1.0f, 1.0f});
    p.SetLocalEulerAngles({0.0f, yaw, 0.0f});
    return Ref<SceneObject>(&p);
  };
  horse.frontCheckers.push_back(probe("FrontProbe", 0.0f));
  horse.leftCheckers.push_back(probe("LeftProbe", -settings.probeAngle));
  horse.rightCheckers.push_back(probe("RightProbe", settings.probeAngle));
}

// ---------------------------------------------------------------------------------------------
// Screen helpers: the shared layout pieces, and the gauge's coloured windows.

using ui::Label;
using ui::MakeButton;
using ui::MakeSlider;
using ui::Panel;
using ui::Place;
const Color kPanel = ui::colors::kPanel;
const Color kGold = ui::colors::kGold;

// A coloured band over part of a 0..1 gauge.
void GaugeWindow(SceneObject& gauge, const std::string& name, Game::MinMax window, Color color) {
  SceneObject& band = gauge.CreateChild(name);
  auto& rect = band.AddComponent<engine::ScreenRect>();
  rect.anchorMin = {window.min, 0.0f};
  rect.anchorMax = {window.max, 1.0f};
  rect.sizeDelta = {0.0f, 0.0f};
  auto& image = band.AddComponent<engine::Image>();
  image.color = color;
  image.raycastTarget = false;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

void BuildGameplayScene(engine::Scene& scene) {
  engine::World& world = engine::World::Current();
  AddSceneServices(world);
  const engine::AssetLibrary& library = engine::AssetLibrary::Current();
  RaceSettingsSO* found = library.Find<RaceSettingsSO>("RaceSettings");
  if (!found || !found->course) {
    engine::Log::Error("Gameplay: no RaceSettings data asset with a course; the scene stays empty");
    return;
  }
  RaceSettingsSO& settings = *found;
  // The level being played: the shared level list's current one.
  auto* levels = library.Find<BRIXTOOLS::LevelManagement::LevelsData>("StuntLevels");
  if (!levels || levels->count() == 0) {
    engine::Log::Error("Gameplay: no StuntLevels level list; the scene stays empty");
    return;
  }
  levels->SetCurrentLevelIndex(levels->CurrentLevelIndex);  // a stray index lands on a real level
  BRIXTOOLS::LevelManagement::LevelData& level = *levels->CurrentLevel();
  CourseSO& course = *level.race.course;
  // The race reads the tutorial flags from its first frame (the start gauge's prompt).
  TutorialManager::LoadTutorialFlags();

  // The long-lived game manager: made by the first race of the run, kept across scene loads.
  Game::GameManager* gameManager = world.FindFirst<Game::GameManager>(true);
  if (!gameManager) gameManager = &scene.CreateObject("GameManager").AddComponent<Game::GameManager>();

  // The level manager builds the level (course and objectives) from its template once the
  // scene's pieces exist, and wires them to the race manager.
  SceneObject& levelObject = scene.CreateObject("LevelManager");
  auto& levelManager = levelObject.AddComponent<PrisonLevelManager>();
  levelManager.levelsData = levels;
  levelManager.triggerStartOnAwake = true;

  // The race manager comes before the horses: computer horses ask it for a look when created.
  SceneObject& managerObject = scene.CreateObject("RaceManager");
  auto& raceManager = managerObject.AddComponent<Game::RaceManager>();
  raceManager.sprintFillTime = settings.sprintFillTime;
  raceManager.sprintConsumeTime = settings.sprintConsumeTime;
  raceManager.perfectHeadStartTime = settings.perfectHeadStartTime;
  raceManager.rewards = level.race.rewards;
  raceManager.aiVariants = settings.aiVariants;
  // The course, its stalls, the finish distance: the level's template sets them.
  auto& pacer = managerObject.AddComponent<TargetPacer>();
  pacer.course = &course;
  pacer.raceManager = raceManager;

  // The field: the player's horse shows the stable's selected record; the others draw looks.
  SceneObject& field = scene.CreateObject("Horses");
  field.SetPosition(course.PointAt(-course.stallsBehind));
  auto& player = AddHorse<Game::PlayerHorse>(field, "PlayerHorse", settings);
  player.customizationData = settings.stable;
  player.inputXClamp = settings.inputXClamp;
  player.boundaryLayerMask = engine::LayerMask::Of(course.boundaryLayer);
  player.boundaryCheckDistance = settings.boundaryCheckDistance;
  player.rotationSpeed = settings.rotationSpeed;
  AddProbes(player, settings);
  gameManager->playerHorse = player;
  IgnoreUnreadContacts(player, course);
  raceManager.horses.emplace_back(&player);
  for (int i = 0; i < settings.count; ++i) {
    auto& ai = AddHorse<Game::HorseAI>(field, fmt::format("ComputerHorse{}", i + 1), settings);
    ai.minMaxSpeedChangingDelay = settings.minMaxSpeedChangingDelay;
    ai.timeSprinting = settings.timeSprinting;
    raceManager.horses.emplace_back(&ai);
    auto& line = ai.sceneObject().AddComponent<RivalLine>();
    line.course = &course;
    line.horse = ai;
    line.target = &scene.CreateObject(fmt::format("RivalTarget{}", i + 1));
    line.lead = course.targetLead;
  }
  // Every horse faces down the track from its stall.
  for (auto& h : raceManager.horses) h->sceneObject().SetRotation(Facing(course.HeadingAt(0.0f)));

  // The camera behind and above the player's horse.
  SceneObject& cameraObject = scene.CreateObject("MainCamera");
  cameraObject.SetTag("MainCamera");
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.fieldOfView = 55.0f;
  camera.farClip = 600.0f;
  auto& followCamera = cameraObject.AddComponent<FollowCamera>();
  followCamera.target = &player.sceneObject();

  // ---- Screens ------------------------------------------------------------------------------
  SceneObject& canvasObject = scene.CreateObject("Canvas");
  canvasObject.AddComponent<engine::Canvas>();
  auto& core = canvasObject.AddComponent<Game::GameplayCore>();
  // Name tags over the horses and the arrow to the leader: first, so every panel draws over them.
  RaceMarkerParts markers = BuildRaceMarkers(canvasObject, raceManager, player, *gameManager);

  // The race display: rank, lap, checkpoint, distance, time, sprint gauge and drawn gate.
  SceneObject& display = canvasObject.CreateChild("RaceDisplay");
  Place(display, {0, 0}, {0, 0}, {0, 0}, {0, 0}).Stretch();
  auto& raceUI = display.AddComponent<Game::RaceUI>();
  // The start gauge's verdict: a moment high on the screen, under the level line and clear of the
  // panels, and made first so that every panel draws over it.
  engine::Text& judgement = Label(display, "StartJudgement", "", {0.5f, 1}, {0.5f, 1}, {160, -50}, {520, 48}, 34,
                                  engine::TextAlign::MiddleCenter, kGold);
  SceneObject& rankPanel = Panel(display, "RankPanel", {0, 1}, {0, 1}, {16, -16}, {170, 120});
  Label(rankPanel, "Caption", "POSITION", {0.5f, 1}, {0.5f, 1}, {0, -6}, {170, 24}, 16);
  raceUI.position = Label(rankPanel, "Position", "-", {0.5f, 0}, {0.5f, 0}, {0, 8}, {170, 80}, 56, engine::TextAlign::MiddleCenter, kGold);
  SceneObject& infoPanel = Panel(display, "InfoPanel", {0, 1}, {0, 1}, {196, -16}, {330, 120});
  auto row = [&](const std::string& name, const std::string& caption, float y) {
    Label(infoPanel, name + "Caption", caption, {0, 1}, {0, 1}, {14, y}, {150, 26}, 20, engine::TextAlign::MiddleLeft);
    return &Label(infoPanel, name, "-", {1, 1}, {1, 1}, {-14, y}, {170, 26}, 22, engine::TextAlign::MiddleRight);
  };
  raceUI.laps = row("Laps", "Lap", -8);
  raceUI.checkPoints = row("CheckPoints", "Checkpoint", -36);
  raceUI.distance = row("Distance", "Distance", -64);
  raceUI.drawerPosition = row("Gate", "Gate", -92);
  SceneObject& timePanel = Panel(display, "TimePanel", {1, 1}, {1, 1}, {-16, -16}, {190, 70});
  Label(timePanel, "Caption", "TIME", {0.5f, 1}, {0.5f, 1}, {0, -4}, {190, 22}, 16);
  raceUI.time = Label(timePanel, "Time", "00:00", {0.5f, 0}, {0.5f, 0}, {0, 4}, {190, 44}, 36);
  SceneObject& sprintGauge = display.CreateChild("SprintGauge");
  Place(sprintGauge, {1, 0}, {1, 0}, {-16, 150}, {230, 22});
  // The gauge is a bar; the race display sets its value, which the bar shows.
  auto& sprintBar = sprintGauge.AddComponent<BRIXTOOLS::UI::BarUI>();
  sprintBar.barFill = ui::FillBar(sprintGauge, "Gauge", {0, 0}, {0, 0}, {0, 0}, {230, 22}, {0.1f, 0.1f, 0.1f, 0.7f},
                              {0.2f, 0.75f, 1.0f, 1.0f});
  auto& sprintValue = sprintGauge.AddComponent<engine::Slider>();
  sprintValue.interactable = false;
  sprintValue.onValueChanged.Add(&sprintBar, &BRIXTOOLS::UI::BarUI::UpdateBarFill);
  raceUI.sprintFill = sprintValue;
  engine::Text& sprintCaption = Label(display, "SprintCaption", "SPRINT", {1, 0}, {1, 0}, {-16, 174}, {230, 22}, 16, engine::TextAlign::MiddleLeft);
  core.raceUI = raceUI;

  // The level and its current objective, under the position and the lap.
  engine::Text& levelLine = Label(display, "LevelLine",
        fmt::format("Level {}: {}   {} lap{}", levels->CurrentLevelIndex + 1, level.levelName, level.race.laps,
                    level.race.laps == 1 ? "" : "s"),
        {0.5f, 1}, {0.5f, 1}, {160, -14}, {520, 30}, 22, engine::TextAlign::MiddleCenter, kGold);
  SceneObject& objectivePanel = Panel(display, "ObjectivePanel", {0, 1}, {0, 1}, {16, -146}, {510, 72});
  auto& objectives = objectivePanel.AddComponent<RaceObjectives>();
  objectives.raceManager = raceManager;
  objectives.title = Label(objectivePanel, "Title", "OBJECTIVE", {0, 1}, {0, 1}, {14, -4}, {300, 22}, 16,
                           engine::TextAlign::MiddleLeft, kGold);
  // Two lines for a long objective ("Good start: Tap the gauge in the yellow or green").
  objectives.objectiveName = Label(objectivePanel, "Name", "", {0, 0}, {0, 0}, {14, 4}, {396, 44}, 18,
                                   engine::TextAlign::MiddleLeft);
  objectives.objectiveName->wrap = true;
  auto& objectiveProgress = objectivePanel.AddComponent<QuestProgressDisplay>();
  objectiveProgress.progressText = Label(objectivePanel, "Progress", "", {1, 0.5f}, {1, 0.5f}, {-14, 0}, {90, 50}, 30,
                                         engine::TextAlign::MiddleRight, kGold);
  objectives.progress = objectiveProgress;

  // The finish: a banner with the place while the race runs on in slow motion.
  SceneObject& finishBanner = Panel(canvasObject, "FinishBanner", {0.5f, 1}, {0.5f, 1}, {0, -40}, {620, 170},
                                    {0.05f, 0.06f, 0.1f, 0.8f});
  Label(finishBanner, "Title", "FINISH", {0.5f, 1}, {0.5f, 1}, {0, -8}, {600, 90}, 72, engine::TextAlign::MiddleCenter, kGold);
  auto& finishMoment = canvasObject.AddComponent<FinishMoment>();  // on an object that stays active
  finishMoment.raceManager = raceManager;
  finishMoment.camera = followCamera;
  finishMoment.banner = finishBanner;
  finishMoment.hud = display;
  finishMoment.place = Label(finishBanner, "Place", "", {0.5f, 0}, {0.5f, 0}, {0, 12}, {600, 60}, 44);
  finishBanner.SetActive(false);

  // The in-race controls: steering, sprint, pause and the key legend.
  SceneObject& controls = canvasObject.CreateChild("Controls");
  Place(controls, {0, 0}, {0, 0}, {0, 0}, {0, 0}).Stretch();
  core.gameplayUI = controls;
  SceneObject& steerObject = controls.CreateChild("Steering");
  Place(steerObject, {0, 0}, {0, 0}, {24, 40}, {320, 56});
  auto& steerSlider = MakeSlider(steerObject, {0.1f, 0.1f, 0.1f, 0.6f}, {1, 1, 1, 0.0f}, true);
  steerSlider.minValue = -1.0f;
  steerSlider.maxValue = 1.0f;
  Label(steerObject, "Hint", "<  steer (A / D)  >", {0.5f, 1}, {0.5f, 0}, {0, 4}, {320, 24}, 18);
  // The other two steering schemes; the player's controls setting shows one of the three.
  SceneObject& steerButtons = controls.CreateChild("SteerButtons");
  Place(steerButtons, {0, 0}, {0, 0}, {24, 24}, {300, 110});
  engine::Button& steerLeft = MakeButton(steerButtons, "Left", "<", {0, 0}, {0, 0}, {0, 0}, {140, 110}, {0.1f, 0.1f, 0.1f, 0.6f}, 56);
  engine::Button& steerRight = MakeButton(steerButtons, "Right", ">", {1, 0}, {1, 0}, {0, 0}, {140, 110}, {0.1f, 0.1f, 0.1f, 0.6f}, 56);
  SceneObject& pointerSteer = Panel(controls, "PointerSteering", {0.5f, 0}, {0.5f, 0}, {0, 70}, {420, 14}, {0.1f, 0.1f, 0.1f, 0.6f});
  Label(pointerSteer, "Hint", "hold on the course and steer towards the pointer", {0.5f, 1}, {0.5f, 0}, {0, 6}, {560, 26}, 18);
  SceneObject& marker = Panel(pointerSteer, "Marker", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {18, 30}, Color::White());
  auto& steering = controls.AddComponent<SteeringControl>();
  steering.horse = player;
  steering.slider = steerSlider;
  steering.leftButton = steerLeft;
  steering.rightButton = steerRight;
  steering.sliderScheme = steerObject;
  steering.buttonsScheme = steerButtons;
  steering.pointerScheme = pointerSteer;
  steering.pointerMarker = marker;

  engine::Button& sprintUi = MakeButton(controls, "SprintButton", "SPRINT\n(Shift)", {1, 0}, {1, 0}, {-16, 24},
                                        {230, 110}, {0.15f, 0.5f, 0.9f, 0.9f}, 28);
  auto& sprintButton = sprintUi.sceneObject().AddComponent<Game::SprintButton>();
  sprintButton.button = sprintUi;
  engine::Button& pauseUi = MakeButton(controls, "PauseButton", "II  Esc", {1, 1}, {1, 1}, {-16, -96}, {190, 48},
                                       {0.2f, 0.2f, 0.25f, 0.85f}, 22);
  engine::Button& viewUi = MakeButton(controls, "ViewButton", "VIEW", {1, 1}, {1, 1}, {-16, -152}, {190, 44},
                                      {0.2f, 0.2f, 0.25f, 0.85f}, 22);
  auto& view = viewUi.sceneObject().AddComponent<CameraViewSwitch>();
  view.camera = followCamera;
  viewUi.onClick.Add(&view, &CameraViewSwitch::Toggle);
  // The key legend on its own dark strip, readable over the track.
  SceneObject& legend = Panel(controls, "Legend", {0.5f, 0}, {0.5f, 0}, {0, 4}, {660, 30});
  engine::Text& keyLegend = Label(legend, "Keys", std::string(RaceFlow::kStartKey) + RaceFlow::kRaceKeys,
                                  {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {640, 26}, 18);

  // The start gauge: fills on its own; tap it (or press space) in the green.
  SceneObject& gaugeObject = canvasObject.CreateChild("StartGauge");
  // Low on the screen between the steering and the sprint button, over the track before the
  // stalls: the player's own stall, its marker and the objective above stay in view.
  Place(gaugeObject, {0.5f, 0}, {0.5f, 0}, {0, 44}, {560, 110});
  auto& gaugePanel = gaugeObject.AddComponent<engine::Image>();
  gaugePanel.color = kPanel;
  auto& gaugeTap = gaugeObject.AddComponent<engine::Button>();
  gaugeTap.targetGraphic = gaugePanel;
  Label(gaugeObject, "Prompt", "Tap here or press SPACE in the green!", {0.5f, 1}, {0.5f, 1}, {0, -8}, {540, 30}, 22);
  SceneObject& bar = gaugeObject.CreateChild("Bar");
  Place(bar, {0.5f, 0}, {0.5f, 0}, {0, 18}, {520, 40});
  auto& gaugeBar = bar.AddComponent<engine::Image>();
  gaugeBar.color = {0.15f, 0.15f, 0.15f, 0.9f};
  gaugeBar.raycastTarget = false;
  auto& headStart = gaugeObject.AddComponent<Game::HeadStart>();
  headStart.m_fillTime = settings.headStartFillTime;
  headStart.m_goodValue = settings.goodValue;
  headStart.m_perfectValue = settings.perfectValue;
  GaugeWindow(bar, "Good", settings.goodValue, {0.95f, 0.8f, 0.2f, 0.8f});
  GaugeWindow(bar, "Perfect", settings.perfectValue, {0.2f, 0.85f, 0.3f, 0.95f});
  SceneObject& needleObject = bar.CreateChild("Needle");
  Place(needleObject, {0, 0}, {0, 0}, {0, 0}, {0, 0}).Stretch();
  auto& needle = MakeSlider(needleObject, {0, 0, 0, 0}, {1, 1, 1, 0.25f}, true);
  needle.interactable = false;
  needle.keepHandleInside = false;  // the needle's middle points at the value on the coloured windows
  headStart.m_slider = needle;
  // Everything drawn on the gauge lets a click through to the panel's button: a tap anywhere counts.
  for (engine::Graphic* g : gaugeObject.GetComponentsInChildren<engine::Graphic>(true))
    if (g != &gaugePanel) g->raycastTarget = false;
  gaugeTap.onClick.Add(&headStart, &Game::HeadStart::GO);

  // The result screen: position badge and sound, leaderboard, reward, and the level's result.
  SceneObject& resultObject = Panel(canvasObject, "ResultScreen", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 700},
                                    {0.04f, 0.06f, 0.1f, 0.88f});
  Label(resultObject, "Title", "Race result", {0.5f, 1}, {0.5f, 1}, {0, -8}, {880, 50}, 40);
  auto& results = resultObject.AddComponent<Game::LevelFinishUI>();
  SceneObject& badge = Panel(resultObject, "PositionBadge", {0, 1}, {0, 1}, {30, -90}, {170, 170}, Color::White());
  results.position.emplace_back(badge.GetComponent<engine::Image>());
  engine::Text& badgeText = Label(badge, "Place", "", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {170, 120}, 64,
                                  engine::TextAlign::MiddleCenter, Color::Black());
  const Color badgeColors[8] = {{1.0f, 0.8f, 0.2f}, {0.8f, 0.82f, 0.86f}, {0.8f, 0.52f, 0.25f}, {0.55f, 0.7f, 0.9f},
                                {0.55f, 0.7f, 0.9f}, {0.55f, 0.7f, 0.9f},  {0.55f, 0.7f, 0.9f},  {0.55f, 0.7f, 0.9f}};
  for (int i = 0; i < 8; ++i) {
    results.positionsSprite.push_back(std::make_shared<engine::Sprite>(fmt::format("Badge{}", i + 1), badgeColors[i]));
    results.positionSounds.push_back(engine::AudioClip::Builtin(i == 0 ? "Fanfare" : "Chime"));
  }
  auto& positionSound = resultObject.AddComponent<engine::AudioSource>();
  positionSound.playOnStart = true;
  results.positionAudioSource = positionSound;
  SceneObject& board = resultObject.CreateChild("Leaderboard");
  Place(board, {1, 1}, {1, 1}, {-30, -90}, {740, 8 * 36});
  for (int i = 0; i < 8; ++i) {
    SceneObject& line = Panel(board, fmt::format("Row{}", i + 1), {0, 1}, {0, 1}, {0, -36.0f * float(i)}, {740, 33},
                              i % 2 ? Color{1, 1, 1, 0.06f} : Color{1, 1, 1, 0.12f});
    auto& item = line.AddComponent<Game::LeaderboardItemUI>();
    Label(line, "Place", fmt::format("{}", i + 1), {0, 0.5f}, {0, 0.5f}, {8, 0}, {40, 33}, 22);
    SceneObject& flag = Panel(line, "Flag", {0, 0.5f}, {0, 0.5f}, {54, 0}, {42, 26}, Color::White());
    item.riderFlag = flag.GetComponent<engine::Image>();
    item.riderName = Label(line, "RiderName", "", {0, 0.5f}, {0, 0.5f}, {110, 0}, {330, 33}, 22, engine::TextAlign::MiddleLeft);
    item.time = Label(line, "Time", "", {1, 0.5f}, {1, 0.5f}, {-12, 0}, {180, 33}, 22, engine::TextAlign::MiddleRight);
    results.leaderboardItemUI.emplace_back(&item);
  }
  SceneObject& rewardPanel = Panel(resultObject, "Reward", {0, 1}, {0, 1}, {30, -270}, {170, 250}, {1, 1, 1, 0.08f});
  auto rewardLine = [&](const std::string& name, const std::string& caption, float y) {
    Label(rewardPanel, name + "Caption", caption, {0, 1}, {0, 1}, {10, y}, {90, 30}, 20, engine::TextAlign::MiddleLeft);
    return &Label(rewardPanel, name, "0", {1, 1}, {1, 1}, {-10, y}, {70, 30}, 22, engine::TextAlign::MiddleRight, kGold);
  };
  Label(rewardPanel, "Caption", "Reward", {0.5f, 1}, {0.5f, 1}, {0, -4}, {170, 30}, 22);
  results.coinsReward = rewardLine("Coins", "Coins", -38);
  results.gemsReward = rewardLine("Gems", "Gems", -72);
  results.xpReward = rewardLine("XP", "XP", -106);
  results.energyReward = rewardLine("Energy", "Energy", -140);
  results.healthReward = rewardLine("Health", "Health", -174);
  results.loveReward = rewardLine("Love", "Love", -208);
  LevelResultParts levelResult = BuildLevelResult(resultObject, levelManager);
  AnimateResultScreen(resultObject, results);
  resultObject.SetActive(false);

  // The race's tutorial, over the race display and the result screen.
  RaceTutorialParts tutorial = BuildRaceTutorial(canvasObject, gaugeObject, steerObject, levelResult);

  // The pause panel, on a shade over the whole race, the tutorial's cards included: nothing of the
  // race shows through it, and a click beside the panel reaches nothing under it.
  SceneObject& pauseShade = ui::Fill(canvasObject, "PauseShade");
  pauseShade.AddComponent<engine::Image>().color = {0.0f, 0.0f, 0.0f, 0.55f};
  SceneObject& pausePanel = Panel(pauseShade, "PausePanel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {420, 400}, ui::colors::kSheet);
  Label(pausePanel, "Title", "Paused", {0.5f, 1}, {0.5f, 1}, {0, -16}, {400, 60}, 48);
  engine::Button& resume = MakeButton(pausePanel, "ResumeButton", "Resume (Esc)", {0.5f, 0}, {0.5f, 0}, {0, 252},
                                      {260, 64}, {0.2f, 0.6f, 0.3f, 1.0f});
  engine::Button& restart = MakeButton(pausePanel, "RestartButton", "Restart race", {0.5f, 0}, {0.5f, 0}, {0, 96},
                                       {260, 56}, {0.25f, 0.4f, 0.7f, 1.0f});
  engine::Button& quit = MakeButton(pausePanel, "QuitButton", "Quit race", {0.5f, 0}, {0.5f, 0}, {0, 24},
                                    {260, 56}, {0.6f, 0.25f, 0.2f, 1.0f});
  ui::GrowIn(pausePanel);
  pauseShade.SetActive(false);
  // Settings from the pause panel: the same screen the main menu opens.
  SettingsScreen& settingsScreen = BuildSettingsPanel(canvasObject);
  MakeButton(pausePanel, "SettingsButton", "Settings", {0.5f, 0}, {0.5f, 0}, {0, 176}, {260, 56}, {0.15f, 0.45f, 0.85f, 1.0f})
      .onClick.Add(&settingsScreen, &SettingsScreen::Open);

  // The tags over the horses hide wherever one of the screen's panels is shown.
  for (SceneObject* cover :
       {&rankPanel, &infoPanel, &timePanel, &objectivePanel, &levelLine.sceneObject(), &sprintGauge,
        &sprintCaption.sceneObject(), &finishBanner, &steerObject, &steerButtons, &pointerSteer,
        &sprintUi.sceneObject(), &pauseUi.sceneObject(), &viewUi.sceneObject(), &legend, &gaugeObject, &resultObject,
        &pauseShade})
    markers.board->covers.emplace_back(cover->GetComponent<engine::ScreenRect>());
  for (SceneObject* card : tutorial.cards) markers.board->covers.emplace_back(card->GetComponent<engine::ScreenRect>());
  markers.leader->covers = markers.board->covers;

  // ---- The flow around the race ---------------------------------------------------------------
  SceneObject& flowObject = scene.CreateObject("RaceFlow");
  auto& flow = flowObject.AddComponent<RaceFlow>();
  flow.raceManager = raceManager;
  flow.gameplayCore = core;
  flow.headStart = headStart;
  flow.resultScreen = results;
  flow.raceDisplay = display;
  flow.pausePanel = pauseShade;
  flow.levelPanel = levelResult.panel;
  flow.restartButton = levelResult.restart;
  flow.nextButton = levelResult.next;
  flow.placeLabel = badgeText;
  flow.judgement = judgement;
  flow.keyLegend = keyLegend;
  flow.gateLabels = {Ref<SceneObject>(&raceUI.drawerPosition->sceneObject()),
                     Ref<SceneObject>(infoPanel.FindChild("GateCaption"))};
  auto& watch = flowObject.AddComponent<RaceWatch>();
  watch.course = &course;
  watch.raceManager = raceManager;
  watch.camera = &cameraObject;
  watch.cameraMargin = camera.nearClip;
  if (const engine::Application* app = engine::Application::Current()) watch.watching = !app->options().report.empty();
  flow.watch = watch;

  raceManager.onRaceStart.Add(&flow, &RaceFlow::OnRaceStart);
  raceManager.onRaceFinished.Add(&flow, &RaceFlow::OnRaceFinished);
  raceManager.onRaceFinished.Add(&finishMoment, &FinishMoment::OnRaceFinished);
  flow.onResultShown.Add(&finishMoment, &FinishMoment::Hide);
  flow.resultDelay = finishMoment.seconds();
  headStart.onPerfect.Add(Ref<RaceFlow>(&flow), [f = Ref<RaceFlow>(&flow)] { f->ShowJudgement("PERFECT START!"); });
  headStart.onGood.Add(Ref<RaceFlow>(&flow), [f = Ref<RaceFlow>(&flow)] { f->ShowJudgement("Good start"); });
  headStart.onBad.Add(Ref<RaceFlow>(&flow), [f = Ref<RaceFlow>(&flow)] { f->ShowJudgement("Slow start"); });
  pauseUi.onClick.Add(&flow, &RaceFlow::Pause);
  resume.onClick.Add(&flow, &RaceFlow::Resume);
  restart.onClick.Add(&flow, &RaceFlow::Restart);
  quit.onClick.Add(&flow, &RaceFlow::Quit);

  // The level's end opens the result screen and is reported to analytics.
  Ref<RaceFlow> flowRef(&flow);
  levelManager.onLevelFinished.Add(flowRef, [flowRef] { flowRef->OnLevelEnded(true); });
  levelManager.onLevelFailed.Add(flowRef, [flowRef] { flowRef->OnLevelEnded(false); });
  Ref<tutorialPanelController> tutorialRef(tutorial.controller);
  levelManager.onLevelFinished.Add(tutorialRef, [tutorialRef] { tutorialRef->LevelcomreportingAnalytics(); });
  levelManager.onLevelFailed.Add(tutorialRef, [tutorialRef] { tutorialRef->LevelfailreportingAnalytics(); });

  // The objectives hear the start gauge's verdict and the finish.
  Ref<RaceObjectives> objectivesRef(&objectives);
  headStart.onPerfect.Add(objectivesRef, [objectivesRef] { objectivesRef->OnPerfectStart(); });
  headStart.onGood.Add(objectivesRef, [objectivesRef] { objectivesRef->OnGoodStart(); });
  headStart.onGO.Add(objectivesRef, [objectivesRef] { objectivesRef->OnGateOpened(); });
  raceManager.onRaceFinished.Add(&objectives, &RaceObjectives::OnRaceFinished);

  // The sprint button switches the player's sprint; the race manager drains and forbids it.
  sprintUi.onPressed.Add(Ref<Game::SprintButton>(&sprintButton),
                         [b = Ref<Game::SprintButton>(&sprintButton)](const engine::PointerEvent&) { b->OnPointerPressed(); });
  sprintUi.onReleased.Add(Ref<Game::SprintButton>(&sprintButton),
                          [b = Ref<Game::SprintButton>(&sprintButton)](const engine::PointerEvent&) { b->OnPointerReleased(); });
  Ref<Game::PlayerHorse> playerRef(&player);
  sprintButton.onSprintStart.Add(playerRef, [playerRef] {
    if (playerRef->animal) playerRef->animal->SetSprint(true);
  });
  sprintButton.onSprintEnd.Add(playerRef, [playerRef] {
    if (playerRef->animal) playerRef->animal->SetSprint(false);
  });
  Ref<engine::Button> sprintRef(&sprintUi);
  sprintButton.onSprintAvailable.Add(sprintRef, [sprintRef] { sprintRef->interactable = true; });
  sprintButton.onSprintNotAvailable.Add(sprintRef, [sprintRef] { sprintRef->interactable = false; });
  sprintUi.interactable = false;  // until the gauge first reaches a tenth

  auto& keys = flowObject.AddComponent<DesktopControls>();
  keys.headStart = headStart;
  keys.sprintButton = sprintButton;
  keys.sprintLook = sprintUi;
  keys.flow = flow;
  keys.settings = settingsScreen;
  AddRaceSpeed(flowObject, flow);

  const engine::Application* app = engine::Application::Current();
  if (app && app->options().autoplay) {
    auto& autoPlayer = flowObject.AddComponent<AutoPlayer>();
    autoPlayer.course = &course;
    autoPlayer.raceManager = raceManager;
    autoPlayer.headStart = headStart;
    autoPlayer.horse = player;
    autoPlayer.sprintButton = sprintButton;
    autoPlayer.steering = steering;
    autoPlayer.flow = flow;
    autoPlayer.restartButton = levelResult.restart;
    autoPlayer.nextButton = levelResult.next;
    autoPlayer.mainMenuButton = levelResult.mainMenu;
    autoPlayer.notFitPopup = levelResult.notFitPopup;
    for (engine::Button* b : tutorial.buttons) autoPlayer.tutorialButtons.emplace_back(b);
    autoPlayer.races = std::max(1, app->options().races);
    autoPlayer.strategy = app->options().strategy;
    flow.playerStrategy = app->options().strategy;
  }
}

}  // namespace scenes
