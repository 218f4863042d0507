// The Gameplay scene's wiring, on the game's own content: the start gauge starts the race, the
// finish opens the result screen and pays one reward, pause freezes the race clock, the
// controls reach the horse, and the new-race button runs the scene again.

#include <gtest/gtest.h>

#include <set>

#include "engine/assets/AssetLibrary.h"
#include "engine/audio/AudioListener.h"
#include "engine/input/Input.h"
#include "engine/packages/locomotion/AnimalController.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "game/core/BrixPlayerPrefs.h"
#include "game/core/GameManager.h"
#include "game/core/SceneType.h"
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
#include "scenes/gameplay/RunReport.h"
#include "scenes/settings/SettingsPanel.h"
#include "support/TestWorld.h"

namespace {

using engine::Input;
using engine::Key;

class GameplaySceneTest : public TestWorld {
 protected:
  engine::Options MakeOptions() override {
    engine::Options o = TestWorld::MakeOptions();
    o.assetsDir = engine::AssetLibrary::DefaultFolder();  // the game's content
    o.autoplay = autoplay;
    o.races = races;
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

  template <class T>
  T& Find() {
    T* t = world().FindFirst<T>(true);
    if (!t) ADD_FAILURE() << "the scene has no " << typeid(T).name();
    return *t;
  }
  Game::GameManager& gameManager() { return Find<Game::GameManager>(); }
  Game::PlayerHorse& player() { return *gameManager().playerHorse; }
  scenes::RaceFlow& flow() { return Find<scenes::RaceFlow>(); }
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

}  // namespace
