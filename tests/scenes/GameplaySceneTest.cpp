// The Gameplay scene's wiring, on the game's own content: the start gauge starts the race, the
// finish opens the result screen and pays one reward, pause freezes the race clock, the
// controls reach the horse, and the new-race button runs the scene again. What the player sees
// stays readable: the start's verdict is brief and under the panels, no tag shows over a panel,
// the result screen's tips leave the result in view, and no advert opens over it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/assets/AssetLibrary.h"
#include "engine/audio/AudioListener.h"
#include "engine/input/Input.h"
#include "engine/packages/ads/AdNetworks.h"
#include "engine/packages/locomotion/AnimalController.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/Slider.h"
#include "game/core/BrixPlayerPrefs.h"
#include "game/core/GameManager.h"
#include "game/core/SceneType.h"
#include "game/levels/PrisonLevelManager.h"
#include "game/racing/GameplayCore.h"
#include "game/racing/HeadStart.h"
#include "game/racing/LapController.h"
#include "game/racing/LevelFinishUI.h"
#include "game/racing/PlayerHorse.h"
#include "game/racing/RaceManager.h"
#include "game/racing/RaceUI.h"
#include "game/racing/CourseSO.h"
#include "game/racing/RaceSettingsSO.h"
#include "game/racing/RacerDataSO.h"
#include "scenes/gameplay/FinishMoment.h"
#include "scenes/gameplay/RaceControls.h"
#include "scenes/gameplay/RaceFlow.h"
#include "scenes/gameplay/RaceMarkers.h"
#include "scenes/gameplay/RaceWatch.h"
#include "scenes/gameplay/RunReport.h"
#include "scenes/settings/SettingsPanel.h"
#include "scenes/ui/Layout.h"
#include "support/TestWorld.h"
#include "support/UIRects.h"

namespace {

using engine::Input;
using testing_support::Overlap;
using engine::Key;

class GameplaySceneTest : public TestWorld {
 protected:
  engine::Options MakeOptions() override {
    engine::Options o = TestWorld::MakeOptions();
    o.assetsDir = engine::AssetLibrary::DefaultFolder();  // the game's content
    o.autoplay = autoplay;
    o.races = races;
    o.report = report;
    return o;
  }

  void SetUp() override {
    TestWorld::SetUp();
    // These tests race as a returning player: the race's tutorial has its own tests.
    app().store().SetInt("Tutorial", 1);
    LoadRace();
  }

  void LoadRace() {
    world().scenes().LoadNow(int(SceneType::Gameplay));
    Step();
  }

  Game::GameManager& gameManager() { return Find<Game::GameManager>(); }
  Game::PlayerHorse& player() { return *gameManager().playerHorse; }
  scenes::RaceFlow& flow() { return Find<scenes::RaceFlow>(); }
  engine::SceneObject& Named(const std::string& name) {
    engine::SceneObject* o = nullptr;
    for (engine::SceneObject* s : world().AllObjects(true))
      if (s->name() == name) o = s;
    if (!o) ADD_FAILURE() << "no " << name;
    return *o;
  }
  static engine::UIRect Bounds(const engine::SceneObject& o) { return o.GetComponent<engine::ScreenRect>()->ScreenBounds(); }
  engine::Button& ButtonNamed(const std::string& name) {
    engine::SceneObject* o = nullptr;
    for (engine::SceneObject* s : world().AllObjects(true))
      if (s->name() == name) o = s;
    EXPECT_NE(o, nullptr) << name;
    return *o->GetComponent<engine::Button>();
  }

  void Tap(Key key) {
    Input::SimulateKey(key, true);
    Step();
    Input::SimulateKey(key, false);
    Step();
  }

  // Waits for the gauge to run, then taps it in its perfect window.
  void StartWithPerfectTap() {
    auto& gauge = Find<Game::HeadStart>();
    ASSERT_TRUE(StepUntil([&] { return gauge.value() >= gauge.m_perfectValue.min + 0.01f; }, 5.0f));
    Tap(Key::Space);
  }


  bool autoplay = false;
  int races = 1;
  std::filesystem::path report;  // only set as an option: nothing here writes it
};

TEST_F(GameplaySceneTest, BuildsEightHorsesWithDistinctRidersOnTheSelectedStableHorse) {
  auto& rm = Find<Game::RaceManager>();
  ASSERT_EQ(rm.horses.size(), 8u);
  std::set<std::string> riders;
  for (auto& h : rm.horses) {
    ASSERT_TRUE(h && h->racerData);
    riders.insert(h->racerData->riderData.name);
  }
  EXPECT_EQ(riders.size(), 8u);
  EXPECT_EQ(player().racerData.get(), player().customizationData[0].get()) << "no stored choice: the first horse";
  EXPECT_EQ(rm.barriers.size(), 8u);
  EXPECT_GE(rm.lapController->checkPointsCount(), 8);
}

class GaugeStart : public GameplaySceneTest, public ::testing::WithParamInterface<bool> {};

TEST_P(GaugeStart, TappingTheGaugeStartsTheRaceAndReleasesTheHorses) {
  bool onScreen = GetParam();
  auto& gauge = Find<Game::HeadStart>();
  StepSeconds(0.5f);
  Tap(Key::Space);  // the gauge is not running yet: nothing happens
  EXPECT_FALSE(gameManager().isPlaying);
  EXPECT_FALSE(flow().raceStarted());

  ASSERT_TRUE(StepUntil([&] { return gauge.value() >= gauge.m_perfectValue.min + 0.01f; }, 5.0f));
  if (onScreen) {
    ButtonNamed("StartGauge").Click();
    Step();
  } else {
    Tap(Key::Space);
  }
  EXPECT_TRUE(gameManager().isPlaying);
  EXPECT_TRUE(flow().raceStarted());
  EXPECT_TRUE(Find<Game::RaceManager>().headStart()) << "a tap in the perfect window earns a head start";
  float before = player().distanceRemaining;
  StepSeconds(2.0f);
  EXPECT_LT(player().distanceRemaining, before - 10.0f) << "released horses run";
  StepSeconds(2.0f);
  EXPECT_FALSE(gauge.sceneObject().activeSelf()) << "the gauge goes once it has started the race";
}

INSTANTIATE_TEST_SUITE_P(KeyOrTap, GaugeStart, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "OnScreenGauge" : "SpaceKey"; });

TEST_F(GameplaySceneTest, WithoutATapTheGaugeStartsTheRaceByItself) {
  ASSERT_TRUE(StepUntil([&] { return gameManager().isPlaying; }, 5.0f));
  EXPECT_FALSE(Find<Game::RaceManager>().headStart()) << "past 0.95 is outside every window";
}

TEST_F(GameplaySceneTest, PauseFreezesTheRaceClockAndResumeRunsItAgain) {
  // Paused at the gate: resuming must not start the race before the gauge does.
  StepSeconds(1.2f);
  Tap(Key::Escape);
  ASSERT_TRUE(flow().paused());
  Tap(Key::Space);  // no start tap under the panel
  Tap(Key::Escape);
  EXPECT_FALSE(flow().paused());
  EXPECT_FALSE(gameManager().isPlaying);
  StepSeconds(0.5f);
  EXPECT_EQ(gameManager().timeSpentPlaying(), 0.0f);
  StartWithPerfectTap();
  StepSeconds(2.0f);

  auto& core = Find<Game::GameplayCore>();
  Tap(Key::Escape);
  ASSERT_TRUE(flow().paused());
  float clock = gameManager().timeSpentPlaying();
  float raceTime = player().timeTakenToFinishRace;
  float remaining = player().distanceRemaining;
  StepSeconds(3.0f);
  EXPECT_EQ(gameManager().timeSpentPlaying(), clock);
  EXPECT_EQ(player().timeTakenToFinishRace, raceTime);
  EXPECT_EQ(player().distanceRemaining, remaining);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_FALSE(core.gameplayUI->activeSelf()) << "the controls hide while paused";

  ButtonNamed("ResumeButton").Click();
  Step();
  EXPECT_FALSE(flow().paused());
  StepSeconds(1.0f);
  EXPECT_NEAR(gameManager().timeSpentPlaying(), clock + 1.0f, 0.05f);
  EXPECT_LT(player().distanceRemaining, remaining);
  EXPECT_TRUE(core.gameplayUI->activeSelf());
}

// Esc on the settings screen opened from the pause panel closes that screen only: the race stays
// paused until the next Esc (or Resume).
TEST_F(GameplaySceneTest, EscOnTheSettingsOverThePausePanelClosesOnlyTheSettings) {
  auto& settings = Find<scenes::SettingsScreen>();
  StartWithPerfectTap();
  StepSeconds(1.0f);
  Tap(Key::Escape);
  ASSERT_TRUE(flow().paused());
  ButtonNamed("SettingsButton").Click();
  Step();
  ASSERT_TRUE(settings.isOpen());

  Tap(Key::Escape);
  EXPECT_FALSE(settings.isOpen());
  EXPECT_TRUE(flow().paused()) << "the same Esc must not also resume the race";
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);

  Tap(Key::Escape);
  EXPECT_FALSE(flow().paused());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// The race speed is chosen on the settings screen (here: from the pause panel) and kept only when
// saved; the race then runs at it, pauses to a standstill and resumes at it again.
TEST_F(GameplaySceneTest, TheRaceRunsAtTheSpeedSavedInTheSettingsAndResumesAtIt) {
  auto& settings = Find<scenes::SettingsScreen>();
  StartWithPerfectTap();
  StepSeconds(0.5f);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "full speed until a player picks another";
  Tap(Key::Escape);
  ASSERT_TRUE(flow().paused());

  ButtonNamed("SettingsButton").Click();
  Step();
  ButtonNamed("RaceSpeedOptionsNext").Click();
  Step();
  ButtonNamed("BackButton").Click();  // dropped
  Step();
  EXPECT_FALSE(BRIXTOOLS::DataManagement::BrixPlayerPrefs::HasInt("raceSpeed"));
  ButtonNamed("SettingsButton").Click();
  Step();
  EXPECT_EQ(settings.raceSpeed(), 0) << "reopened on what is stored";
  ButtonNamed("RaceSpeedOptionsPrevious").Click();  // round to the last: Gentle
  Step();
  ButtonNamed("SaveButton").Click();
  Step();
  EXPECT_FALSE(settings.isOpen());
  EXPECT_EQ(BRIXTOOLS::DataManagement::BrixPlayerPrefs::LoadInt("raceSpeed"), 2);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "still paused under the panel";

  Tap(Key::Escape);
  EXPECT_FALSE(flow().paused());
  EXPECT_EQ(engine::Time::timeScale(), 0.5f);
  EXPECT_FALSE(engine::AudioListener::paused());
  Tap(Key::Escape);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_TRUE(engine::AudioListener::paused());
  Tap(Key::Escape);
  EXPECT_EQ(engine::Time::timeScale(), 0.5f);
}

// A computer horse left far behind the field (here: put there) still heads along the course
// from where it is, instead of steering for the field's target points across the infield.
TEST_F(GameplaySceneTest, AComputerHorseFarBehindTheFieldRunsOnAlongTheCourse) {
  StartWithPerfectTap();
  StepSeconds(12.0f);
  auto& rm = Find<Game::RaceManager>();
  const Game::CourseSO& course = *engine::AssetLibrary::Current().Find<Game::RaceSettingsSO>("RaceSettings")->course;
  Game::Horse* straggler = nullptr;
  for (auto& h : rm.horses)
    if (h.get() != &player()) straggler = h.get();
  ASSERT_NE(straggler, nullptr);
  // Half a lap behind the field, on the far side of the infield from its target points.
  float at = course.Wrap(course.Project(player().sceneObject().position()).x - course.lapLength() * 0.5f);
  straggler->sceneObject().SetPosition(course.PointAt(at, 2.0f));
  straggler->sceneObject().SetRotation(engine::LookRotation(course.HeadingAt(at)));
  float last = at, run = 0.0f, backward = 0.0f, longestBackward = 0.0f;
  for (int i = 0; i < 300; ++i) {
    Step();
    float now = course.Project(straggler->sceneObject().position()).x;
    float step = course.AlongDelta(now, last);
    last = now;
    run += step;
    backward = step < -0.01f ? backward + float(kFrameTime) : 0.0f;
    longestBackward = std::max(longestBackward, backward);
  }
  EXPECT_GT(run, 30.0f) << "5 s at a gallop";
  EXPECT_LT(longestBackward, 0.5f);
}

TEST_F(GameplaySceneTest, SteeringKeysAndShiftReachThePlayersHorse) {
  StartWithPerfectTap();
  auto& rm = Find<Game::RaceManager>();
  ASSERT_TRUE(StepUntil([&] { return !rm.headStart() && rm.sprintAmount() >= 0.2f; }, 10.0f));

  auto& steering = Find<scenes::SteeringControl>();
  Input::SimulateKey(Key::D, true);
  Step(3);
  EXPECT_GT(steering.axis(), 0.0f);
  EXPECT_LT(steering.axis(), 0.5f) << "a held key steers harder over a short time";
  StepSeconds(0.5f);
  EXPECT_EQ(steering.axis(), 1.0f);
  EXPECT_EQ(steering.slider->value(), 1.0f) << "the on-screen control shows the key steering";
  EXPECT_GT(player().animal->inputAxis().x, 0.0f);
  Input::SimulateKey(Key::D, false);
  Input::SimulateKey(Key::Left, true);
  StepSeconds(0.7f);
  EXPECT_EQ(steering.axis(), -1.0f);
  Input::SimulateKey(Key::Left, false);
  Step(3);
  EXPECT_LT(steering.axis(), 0.0f) << "a released key lets go smoothly";
  StepSeconds(0.3f);
  EXPECT_EQ(steering.axis(), 0.0f);

  engine::Button& sprintUi = *Find<scenes::DesktopControls>().sprintLook;
  Input::SimulateKey(Key::LeftShift, true);
  Step(2);
  EXPECT_TRUE(player().animal->isSprinting());
  EXPECT_EQ(sprintUi.targetGraphic->tint, sprintUi.pressedTint) << "the sprint button looks held while shift holds it";
  float gauge = rm.sprintAmount();
  StepSeconds(0.5f);
  EXPECT_LT(rm.sprintAmount(), gauge) << "sprinting drains the gauge";
  Input::SimulateKey(Key::LeftShift, false);
  Step(2);
  EXPECT_FALSE(player().animal->isSprinting());
  EXPECT_EQ(sprintUi.targetGraphic->tint, sprintUi.normalTint);
}

// The verdict on the start tap: high on the screen clear of every panel, drawn under all of them,
// and gone a moment later, fading out rather than vanishing.
TEST_F(GameplaySceneTest, TheStartVerdictShowsBrieflyHighOnTheScreenUnderEveryPanel) {
  engine::SceneObject& verdictObject = Named("StartJudgement");
  auto& verdict = *verdictObject.GetComponent<engine::Text>();
  StartWithPerfectTap();
  ASSERT_EQ(verdict.text(), "PERFECT START!");
  const float alpha = verdict.color.a;
  engine::UIRect at = Bounds(verdictObject);
  EXPECT_GT(at.min.y, 0.8f * float(engine::Screen::height())) << "high on the screen, over the sky";
  EXPECT_TRUE(scenes::ui::TextFits(verdict));

  engine::SceneObject& canvas = Named("Canvas");
  std::vector<engine::Graphic*> drawn = canvas.GetComponentsInChildren<engine::Graphic>(true);
  auto order = std::find(drawn.begin(), drawn.end(), &verdict);
  ASSERT_NE(order, drawn.end());
  engine::SceneObject& markers = Named("RaceMarkers");
  for (auto it = drawn.begin(); it != drawn.end(); ++it) {
    auto* panel = dynamic_cast<engine::Image*>(*it);
    bool tag = false;  // the tags over the horses lie under everything
    for (const engine::SceneObject* o = &(*it)->sceneObject(); o && !tag; o = o->parent()) tag = o == &markers;
    if (!panel || tag) continue;
    EXPECT_GT(it, order) << panel->sceneObject().name() << " is drawn under the verdict";
    if (panel->sceneObject().activeInHierarchy() && panel->color.a > 0.0f) {
      EXPECT_FALSE(Overlap(at, Bounds(panel->sceneObject()))) << "the verdict is over " << panel->sceneObject().name();
    }
  }

  StepSeconds(0.8f);
  EXPECT_EQ(verdict.color.a, alpha) << "shown in full for a moment";
  StepSeconds(0.35f);
  EXPECT_LT(verdict.color.a, alpha);
  EXPECT_GT(verdict.color.a, 0.0f) << "fading";
  StepSeconds(0.4f);
  EXPECT_EQ(verdict.text(), "");
  EXPECT_EQ(verdict.color.a, alpha) << "ready for the next race's verdict";
}

// The result screen's tips have a band of their own: neither covers the place, the leaderboard,
// the reward (its Coins line first), the objectives, the XP or the buttons, and every part of the
// screen keeps clear of the others.
TEST_F(GameplaySceneTest, TheResultScreensTipsLeaveThePlaceTheTimesAndTheRewardInView) {
  engine::SceneObject& result = Named("ResultScreen");
  result.SetActive(true);
  std::vector<std::pair<std::string, engine::SceneObject*>> parts;
  for (const char* name : {"PositionBadge", "Reward", "Stars", "Objectives", "XpRow", "RestartButton",
                           "NextLevelButton", "MainMenuButton", "LevelLine"})
    parts.emplace_back(name, result.FindChild(name));
  engine::SceneObject* board = result.FindChild("Leaderboard");
  ASSERT_NE(board, nullptr);
  for (std::size_t i = 0; i < board->childCount(); ++i) parts.emplace_back(board->child(i).name(), &board->child(i));
  engine::SceneObject* reward = result.FindChild("Reward");
  ASSERT_NE(reward, nullptr);
  parts.emplace_back("Coins", reward->FindChild("Coins"));
  std::vector<engine::SceneObject*> tips;
  for (const char* holder : {"LevelComplete", "LevelFailed"}) {
    engine::SceneObject* h = result.FindChild(holder);
    ASSERT_NE(h, nullptr) << holder;
    h->SetActive(true);
    h->child(0).SetActive(true);
    tips.push_back(&h->child(0));
  }
  StepSeconds(2.0f);  // the screen has slid in and the tips have grown in
  for (auto& [name, part] : parts) ASSERT_NE(part, nullptr) << name;
  for (engine::SceneObject* tip : tips) {
    EXPECT_TRUE(scenes::ui::TextFits(*tip->FindChild("Text")->GetComponent<engine::Text>())) << tip->name();
    for (auto& [name, part] : parts) EXPECT_FALSE(Overlap(Bounds(*tip), Bounds(*part))) << tip->name() << " over " << name;
  }
  for (std::size_t i = 0; i < parts.size(); ++i)
    for (std::size_t j = i + 1; j < parts.size(); ++j)
      if (parts[i].first != "Reward" || parts[j].first != "Coins") {  // the Coins line is in the reward panel
        EXPECT_FALSE(Overlap(Bounds(*parts[i].second), Bounds(*parts[j].second)))
            << parts[i].first << " and " << parts[j].first;
      }
}

class AutoplayedRace : public GameplaySceneTest {
 protected:
  AutoplayedRace() {
    autoplay = true;
    races = 2;
  }
};

TEST_F(AutoplayedRace, TheFinishOpensTheResultScreenAndPaysExactlyOneReward) {
  auto& results = Find<Game::LevelFinishUI>();
  auto& rm = Find<Game::RaceManager>();
  int coins = gameManager().currentCoins();
  // The level's end takes the horses off the course: keep what the test reads of the player's.
  Game::RacerDataSO& record = *player().racerData;
  int xp = record.xp();
  EXPECT_FALSE(results.sceneObject().activeSelf());

  ASSERT_TRUE(StepUntil([&] { return player().hasFinishedRace; }, 150.0f));
  EXPECT_FALSE(gameManager().isPlaying);
  int place = player().position;
  EXPECT_FALSE(results.sceneObject().activeSelf()) << "the results wait a moment after the line";
  // The finish's moment first: the banner with the place, in slow motion.
  auto& moment = Find<scenes::FinishMoment>();
  EXPECT_TRUE(moment.running());
  EXPECT_TRUE(moment.banner->activeSelf());
  engine::Vec3 atTheLine = player().sceneObject().position();
  StepSeconds(moment.slowSeconds);
  EXPECT_GT(engine::Distance(player().sceneObject().position(), atTheLine), 1.0f) << "the horse pulls up past the line";
  EXPECT_EQ(player().position, place) << "running on past the line changes no place";
  ASSERT_TRUE(StepUntil([&] { return flow().resultShown(); }, moment.seconds() + 1.0f));
  EXPECT_FALSE(moment.banner->activeSelf());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_TRUE(results.sceneObject().activeInHierarchy());

  ASSERT_GE(place, 1);
  ASSERT_LE(place, 8);
  const Game::RewardData& paid = rm.rewards[std::size_t(place - 1)];
  EXPECT_EQ(results.reward, paid);
  EXPECT_EQ(gameManager().currentCoins(), coins + paid.coins);
  EXPECT_EQ(record.xp(), xp + paid.xp);
  StepSeconds(1.0f);  // the screen stays open: nothing more is paid
  EXPECT_EQ(gameManager().currentCoins(), coins + paid.coins);

  // The leaderboard shows every horse in finishing order, the player at its place.
  ASSERT_EQ(results.leaderboardItemUI.size(), 8u);
  EXPECT_EQ(results.leaderboardItemUI[std::size_t(place - 1)]->riderName->text(),
            record.riderData.name);
  for (auto& row : results.leaderboardItemUI) {
    EXPECT_FALSE(row->riderName->text().empty());
    EXPECT_EQ(row->time->text().size(), std::string("01:18.0586").size()) << row->time->text();
  }
  auto* recorder = scenes::RunRecorder::Find();
  ASSERT_NE(recorder, nullptr);
  ASSERT_EQ(recorder->races.size(), 1u);
  EXPECT_EQ(recorder->races[0].playerPosition, place);
  EXPECT_NE(scenes::ReportJson(app()).find("\"playerPosition\": " + std::to_string(place)), std::string::npos);
}

TEST_F(AutoplayedRace, TheNewRaceButtonRunsTheSceneAgainAndKeepsTheWallet) {
  ASSERT_TRUE(StepUntil([&] { return flow().resultShown(); }, 150.0f));
  engine::Ref<Game::RaceManager> firstManager(&Find<Game::RaceManager>());
  int coins = gameManager().currentCoins();
  // The new race goes through the loading screen, with an interstitial the scripted player closes.
  ASSERT_TRUE(StepUntil([&] { return !firstManager && world().FindFirst<Game::RaceManager>(true); }, 15.0f))
      << "the scripted player presses the button";
  Step();
  EXPECT_FALSE(flow().resultShown());
  EXPECT_FALSE(gameManager().isPlaying);
  EXPECT_FALSE(Find<Game::LevelFinishUI>().sceneObject().activeSelf());
  EXPECT_EQ(gameManager().currentCoins(), coins);
  EXPECT_EQ(world().FindAll<Game::GameManager>(true).size(), 1u) << "one game manager across races";
  ASSERT_TRUE(StepUntil([&] { return gameManager().isPlaying; }, 5.0f)) << "the second race starts";
  EXPECT_LT(gameManager().timeSpentPlaying(), 1.0f) << "the race clock starts again from 00:00";
}

// Wherever a panel of the screen shows (the start gauge, the finish banner, the HUD, the result
// screen), no tag over a horse shows through it, the player's arrow included; and the player's tag
// is up for most of the race.
TEST_F(AutoplayedRace, NoTagShowsOverAPanelFromTheGateToTheResults) {
  auto& board = Find<scenes::NameTagBoard>();
  ASSERT_GE(board.covers.size(), 10u);
  engine::Ref<scenes::NameTag> own = board.own;  // goes with the horses at the level's end
  int frames = 0, ownShown = 0, bannerFrames = 0;
  engine::SceneObject& banner = Named("FinishBanner");
  engine::SceneObject& gauge = Named("StartGauge");
  bool gaugeSeen = false;
  while (!flow().resultShown() && frames < 60 * 150) {
    Step();
    ++frames;
    gaugeSeen = gaugeSeen || gauge.activeInHierarchy();
    bannerFrames += banner.activeInHierarchy();
    if (own) {
      ASSERT_EQ(own->arrow->activeSelf(), own->label->sceneObject().activeSelf()) << "the arrow shows with its label";
      ownShown += own->label->sceneObject().activeSelf();
    }
    for (const auto& tag : board.tags) {
      if (!tag || !tag->label->sceneObject().activeSelf()) continue;
      engine::UIRect label = tag->label->ScreenBounds();
      for (const auto& cover : board.covers)
        if (cover && cover->sceneObject().activeInHierarchy()) {
          ASSERT_FALSE(Overlap(label, cover->ScreenBounds()))
              << tag->label->sceneObject().name() << " over " << cover->sceneObject().name() << " at frame " << frames;
        }
    }
  }
  ASSERT_TRUE(flow().resultShown());
  EXPECT_TRUE(gaugeSeen);
  EXPECT_GT(bannerFrames, 0);
  EXPECT_GT(ownShown, frames / 2) << "your marker is up for most of the race";
}

// Every text of the race's screens fits its box all through a race, the result screen included.
TEST_F(AutoplayedRace, EveryTextOfTheRaceScreensFitsItsBox) {
  engine::Ref<engine::SceneObject> canvas(&Named("Canvas"));
  int frames = 0, checked = 0;
  while (canvas && !flow().resultShown() && frames < 60 * 150) {
    Step(10);
    frames += 10;
    for (engine::Text* t : canvas->GetComponentsInChildren<engine::Text>())
      if (!t->text().empty()) {
        ++checked;
        EXPECT_TRUE(scenes::ui::TextFits(*t)) << "\"" << t->text() << "\" on " << t->sceneObject().name();
      }
  }
  ASSERT_TRUE(flow().resultShown());
  StepSeconds(1.0f);
  for (engine::Text* t : canvas->GetComponentsInChildren<engine::Text>())
    EXPECT_TRUE(scenes::ui::TextFits(*t)) << "\"" << t->text() << "\" on " << t->sceneObject().name();
  EXPECT_GT(checked, 100);
}

// No advert opens over the result screen: it comes the moment the player leaves it.
TEST_F(AutoplayedRace, TheAdvertOpensWhenThePlayerLeavesTheResultScreen) {
  const auto& networks = engine::ads::AdNetworks::Get();
  engine::Ref<PrisonLevelManager> level(&Find<PrisonLevelManager>());
  ASSERT_TRUE(StepUntil([&] { return flow().resultShown(); }, 150.0f));
  EXPECT_TRUE(level->interstitialOwed());
  engine::Ref<scenes::RaceFlow> shown(&flow());
  int frames = 0;
  while (!networks.fullScreenShowing() && frames < 60 * 15) {
    ASSERT_TRUE(shown && shown->resultShown());
    ASSERT_TRUE(level && level->interstitialOwed()) << "the player is still looking at the result";
    Step();
    ++frames;
  }
  ASSERT_TRUE(networks.fullScreenShowing());
  EXPECT_GT(frames, 30) << "the result screen was up a while, clear";
  ASSERT_TRUE(level);
  EXPECT_FALSE(level->interstitialOwed()) << "the advert came with the press that left the result screen";
}

// The race's figures (camera, closest horses, places, checkpoints) are read by the report alone:
// a run that writes one gathers them, any other run leaves the watch idle.
class UnreportedRace : public GameplaySceneTest {
 protected:
  UnreportedRace() { autoplay = true; }
  // A few seconds into the race, with the field still close together.
  const scenes::RaceWatch& WatchIntoTheRace() {
    auto& watch = Find<scenes::RaceWatch>();
    EXPECT_TRUE(StepUntil([&] { return gameManager().isPlaying; }, 10.0f));
    StepSeconds(3.0f);
    return watch;
  }
};
class ReportedRace : public UnreportedRace {
 protected:
  ReportedRace() { report = "report.json"; }
};

TEST_F(ReportedRace, TheFieldIsWatched) {
  const scenes::RaceWatch& watch = WatchIntoTheRace();
  EXPECT_TRUE(watch.watching);
  EXPECT_EQ(watch.tracks().size(), 8u);
  EXPECT_LT(watch.closestHorses(), 10.0f) << "the field leaves the stalls side by side";
  for (const scenes::RaceWatch::Track& t : watch.tracks()) EXPECT_GT(t.progress, 1.0f);
}

TEST_F(UnreportedRace, NothingIsWatched) {
  const scenes::RaceWatch& watch = WatchIntoTheRace();
  EXPECT_FALSE(watch.watching);
  EXPECT_TRUE(watch.tracks().empty());
  EXPECT_GE(watch.closestHorses(), 1e5f) << "never measured";
  EXPECT_EQ(watch.cameraInsideFrames(), 0);
}

}  // namespace
