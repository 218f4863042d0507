// The race scene's level manager: a win completes the level, unlocks the next and saves at once;
// a loss saves; Restart and Next level charge the horse the level's costs first (all three, or
// nothing and the popup); the last level's Next goes back to the menu; and the level's result
// waits one second of real time whatever the game clock does. The advert the level's end asks for
// comes when the player leaves the result screen, not over it.

#include <gtest/gtest.h>

#include <ostream>

#include "engine/packages/ads/AdNetworks.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/ads/AdFixture.h"
#include "game/core/BrixPlayerPrefs.h"
#include "game/core/SceneType.h"
#include "game/levels/Level.h"
#include "game/levels/LevelManager.h"
#include "game/levels/PrisonLevelManager.h"
#include "game/racing/RacerDataSO.h"
#include "tests/game/levels/LevelFixture.h"

namespace {

using BRIXTOOLS::DataManagement::BrixPlayerPrefs;
using BRIXTOOLS::LevelManagement::Level;
using BRIXTOOLS::LevelManagement::LevelData;
using Game::RacerDataSO;
using level_testing::LevelWorld;

class PrisonLevelManagerTest : public LevelWorld {
 protected:
  void SetUp() override {
    LevelWorld::SetUp();
    // The levels' own template makers build races; these tests need only the Level component.
    savedMaker_ = LevelData::templateMaker;
    LevelData::templateMaker = [](const LevelData& level) {
      return engine::Template{"Level " + level.levelName, [](engine::SceneObject& o) { o.AddComponent<Level>(); }};
    };
  }
  void TearDown() override {
    LevelData::templateMaker = savedMaker_;
    engine::Time::SetTimeScale(1.0f);
    LevelWorld::TearDown();
  }

  // A manager in the test scene on level `index`, with its popup, the horse given.
  PrisonLevelManager& Manager(int index, RacerDataSO* horse = nullptr) {
    levels().SetCurrentLevelIndex(index);
    engine::SceneObject& o = Create("LevelManager");
    o.SetActive(false);  // set up first; the manager opens the level when it is created
    auto& m = o.AddComponent<PrisonLevelManager>();
    m.levelsData = levels();
    engine::SceneObject& popup = Create("RequirementsNotMet");
    popup.SetActive(false);
    m.requirementsNotMet = popup;
    if (horse) m.SetPlayerRecord(horse);
    o.SetActive(true);
    return m;
  }

  RacerDataSO& Horse(int health, int love, int energy) {
    auto asset = std::make_unique<RacerDataSO>();
    asset->SetName("TestHorse");
    asset->horseData.health = health;
    asset->horseData.love = love;
    asset->horseData.energy = energy;
    return static_cast<RacerDataSO&>(app().assets().Add(std::move(asset)));
  }

  bool StoredBool(const std::string& key) { return BrixPlayerPrefs::HasBool(key) && BrixPlayerPrefs::LoadBool(key); }
  // The scene the last frame's loads made active.
  int ActiveScene() { return world().scenes().activeScene() ? world().scenes().activeScene()->buildIndex() : -1; }

  std::function<engine::Template(const LevelData&)> savedMaker_;
};

TEST_F(PrisonLevelManagerTest, TheSceneOpeningReadsTheStoreAndBuildsTheCurrentLevel) {
  BrixPlayerPrefs::SaveBool(true, "StuntLevelsleVEl1UNLOCked");  // written since the asset loaded
  auto& m = Manager(1);
  EXPECT_TRUE(level(1).isUnlocked);
  ASSERT_TRUE(m.currentLevel);
  EXPECT_EQ(m.currentLevel->sceneObject().name(), "Level Level L1");
  EXPECT_EQ(m.CurrentLevelData(), &level(1));
}

TEST_F(PrisonLevelManagerTest, WinningLevelZeroCompletesItAndUnlocksLevelOneInTheStoreAtOnce) {
  auto& m = Manager(0);
  engine::Time::SetTimeScale(0.0f);
  m.FinishLevel();
  EXPECT_EQ(world().clock().timeScale(), 1.0f);
  EXPECT_TRUE(level(0).hasCompleted);
  EXPECT_TRUE(level(1).isUnlocked);
  EXPECT_FALSE(level(2).isUnlocked);
  EXPECT_TRUE(StoredBool("StuntLevelsleVEl0COMPLEteD"));
  EXPECT_TRUE(StoredBool("StuntLevelsleVEl1UNLOCked"));
  EXPECT_EQ(app().store().pendingChanges(), 0u) << "written through to the file, not left for the frame";
}

TEST_F(PrisonLevelManagerTest, WinningTheLastLevelUnlocksNothingAndNextGoesToTheMainMenu) {
  RacerDataSO& horse = Horse(100, 100, 100);
  auto& m = Manager(2, &horse);
  m.FinishLevel();
  EXPECT_TRUE(level(2).hasCompleted);
  m.LoadNextLevel();
  EXPECT_EQ(levels().CurrentLevelIndex, 2) << "never past the list";
  EXPECT_EQ(horse.health(), 100) << "nothing to pay for";
  Step();
  EXPECT_EQ(ActiveScene(), int(SceneType::MainMenu));
}

TEST_F(PrisonLevelManagerTest, ALossSavesTheStarSetDuringTheRunButCompletesNothing) {
  auto& m = Manager(0);
  m.SetStar(2);
  m.SetStar(1);
  EXPECT_EQ(level(0).currentScore, 1);
  EXPECT_EQ(level(0).highScore, 2);
  EXPECT_FALSE(BrixPlayerPrefs::HasInt("StuntLevelsleVEl0HighsCOrE")) << "a star alone is not saved";
  m.LevelFailed();
  EXPECT_EQ(BrixPlayerPrefs::LoadInt("StuntLevelsleVEl0HighsCOrE"), 2);
  EXPECT_FALSE(level(0).hasCompleted);
  EXPECT_FALSE(level(1).isUnlocked);
}

TEST_F(PrisonLevelManagerTest, AHorseWithExactlyTheCostsRestartsAndIsLeftWithNothing) {
  RacerDataSO& horse = Horse(20, 10, 5);  // level 0 costs 20 health, 10 love, 5 energy
  auto& m = Manager(0, &horse);
  m.RestartLevel();
  EXPECT_EQ(horse.health(), 0);
  EXPECT_EQ(horse.love(), 0);
  EXPECT_EQ(horse.energy(), 0);
  EXPECT_FALSE(m.requirementsNotMet->activeSelf());
  Step();
  EXPECT_EQ(ActiveScene(), int(SceneType::Gameplay));
}

struct ShortHorse {
  const char* name;
  int health, love, energy;
};

// Listings and failures show the case by its name, not its bytes.
void PrintTo(const ShortHorse& c, std::ostream* os) { *os << c.name; }

class ShortOfACost : public PrisonLevelManagerTest, public ::testing::WithParamInterface<ShortHorse> {};

TEST_P(ShortOfACost, GetsThePopupAndPaysNothing) {
  const ShortHorse& c = GetParam();
  RacerDataSO& horse = Horse(c.health, c.love, c.energy);
  auto& m = Manager(0, &horse);
  m.RestartLevel();
  EXPECT_TRUE(m.requirementsNotMet->activeSelf());
  EXPECT_EQ(horse.health(), c.health);
  EXPECT_EQ(horse.love(), c.love);
  EXPECT_EQ(horse.energy(), c.energy);
  Step();
  EXPECT_EQ(ActiveScene(), -1) << "nothing loads: the test scene stays";
}

INSTANTIATE_TEST_SUITE_P(Restart, ShortOfACost,
                         ::testing::Values(ShortHorse{"Health", 19, 10, 5}, ShortHorse{"Love", 20, 9, 5},
                                           ShortHorse{"Energy", 20, 10, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrisonLevelManagerTest, ALoveCostOf150IsRefusedEvenAtTheHighestLove) {
  RacerDataSO& horse = Horse(100, 100, 100);  // level 2 asks 150 love
  auto& m = Manager(1, &horse);
  m.LoadNextLevel();
  EXPECT_TRUE(m.requirementsNotMet->activeSelf());
  EXPECT_EQ(levels().CurrentLevelIndex, 1);
  EXPECT_EQ(horse.health(), 100);
  EXPECT_EQ(horse.love(), 100);
}

TEST_F(PrisonLevelManagerTest, NextLevelPaysTheNextLevelsCostsAndMakesItCurrent) {
  RacerDataSO& horse = Horse(100, 100, 100);
  auto& m = Manager(0, &horse);
  m.LoadNextLevel();  // level 1: 25, 15, 10
  EXPECT_EQ(levels().CurrentLevelIndex, 1);
  EXPECT_EQ(horse.health(), 75);
  EXPECT_EQ(horse.love(), 85);
  EXPECT_EQ(horse.energy(), 90);
  EXPECT_EQ(BrixPlayerPrefs::LoadInt("TestHorsehealth"), 75) << "the record saves itself";
}

TEST_F(PrisonLevelManagerTest, StartLevelLeavesTheClockWhileTheBaseManagerFreezesIt) {
  auto& m = Manager(0);
  m.StartLevel();
  EXPECT_EQ(world().clock().timeScale(), 1.0f);

  auto& base = Create("Base").AddComponent<BRIXTOOLS::LevelManagement::LevelManager>();
  base.levelsData = levels();
  base.StartLevel();
  EXPECT_EQ(world().clock().timeScale(), 0.0f);
}

TEST_F(PrisonLevelManagerTest, TheBaseManagersNextLevelStaysOnTheLastAndUnlocksIt) {
  level(2).isUnlocked = false;
  levels().SetCurrentLevelIndex(2);
  auto& base = Create("Base").AddComponent<BRIXTOOLS::LevelManagement::LevelManager>();
  base.levelsData = levels();
  base.LoadNextLevel();
  EXPECT_EQ(levels().CurrentLevelIndex, 2);
  EXPECT_TRUE(level(2).isUnlocked);
  EXPECT_FALSE(BrixPlayerPrefs::HasBool("StuntLevelsleVEl2UNLOCked")) << "in memory only";
}

TEST_F(PrisonLevelManagerTest, ALevelLeftUnderTheManagerIsClearedWhenItOpens) {
  levels().SetCurrentLevelIndex(0);
  engine::SceneObject& o = Create("LevelManager");
  o.SetActive(false);
  engine::SceneObject& stray = o.CreateChild("AuthoredLevel");
  stray.AddComponent<Level>();
  o.AddComponent<PrisonLevelManager>().levelsData = levels();
  engine::Ref<engine::SceneObject> strayRef(&stray);
  o.SetActive(true);
  Step();
  EXPECT_FALSE(strayRef);
}

// The level's result, from the routine on the Level component.
TEST_F(PrisonLevelManagerTest, TheResultWaitsOneRealSecondEvenWithTheClockStopped) {
  auto& m = Manager(0);
  Level& lv = *m.currentLevel;
  int finished = 0;
  lv.onLevelFinished.Add([&] { ++finished; });
  engine::Time::SetTimeScale(0.0f);
  lv.LevelWin(true);
  lv.LevelWin(false);  // a second end is ignored
  StepSeconds(0.9f);
  EXPECT_EQ(finished, 0);
  EXPECT_FALSE(level(0).hasCompleted);
  StepSeconds(0.2f);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(level(0).hasCompleted) << "the manager's FinishLevel ran";
  EXPECT_EQ(world().clock().timeScale(), 1.0f);
}

TEST_F(PrisonLevelManagerTest, FinishLevelWithoutAWinningHorseEndsTheLevelAsFailed) {
  auto& m = Manager(0);
  int failed = 0;
  m.onLevelFailed.Add([&] { ++failed; });
  m.currentLevel->FinishLevel();  // no player's horse in first place
  StepSeconds(1.1f);
  EXPECT_EQ(failed, 1);
  EXPECT_FALSE(level(0).hasCompleted);
}

// The level's end (won or lost) owes an interstitial: none opens over the result screen; it opens
// when the player leaves it by any of its three ways, once, and not for a leave that is refused.
struct LeaveCase {
  const char* name;
  bool won;
  void (PrisonLevelManager::*leave)();
};

void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class AdvertAfterTheResult : public PrisonLevelManagerTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(AdvertAfterTheResult, OpensWhenThePlayerLeavesTheResultScreen) {
  const LeaveCase& c = GetParam();
  ad_testing::BuildAdManager(scene());
  StepSeconds(0.5f);  // the interstitial has loaded
  const auto& networks = engine::ads::AdNetworks::Get();
  RacerDataSO& horse = Horse(100, 100, 100);
  auto& m = Manager(0, &horse);
  c.won ? m.FinishLevel() : m.LevelFailed();
  StepSeconds(1.0f);
  EXPECT_FALSE(networks.fullScreenShowing()) << "the result screen stays in view";
  EXPECT_TRUE(m.interstitialOwed());
  int before = networks.figures.interstitialsShown;
  (m.*c.leave)();  // the scene it leaves for replaces this one, manager and all
  Step();
  EXPECT_TRUE(networks.fullScreenShowing());
  EXPECT_EQ(networks.figures.interstitialsShown, before + 1);
  StepSeconds(1.0f);
  EXPECT_EQ(networks.figures.interstitialsShown, before + 1) << "the advert owed is shown once";
}

INSTANTIATE_TEST_SUITE_P(
    Leaves, AdvertAfterTheResult,
    ::testing::Values(LeaveCase{"WonThenNextLevel", true, &PrisonLevelManager::LoadNextLevel},
                      LeaveCase{"WonThenMainMenu", true, &PrisonLevelManager::LoadMainMenu},
                      LeaveCase{"LostThenRestart", false, &PrisonLevelManager::RestartLevel},
                      LeaveCase{"LostThenMainMenu", false, &PrisonLevelManager::LoadMainMenu}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrisonLevelManagerTest, ARestartTheHorseCannotPayForKeepsTheAdvertForTheRealLeave) {
  ad_testing::BuildAdManager(scene());
  StepSeconds(0.5f);
  const auto& networks = engine::ads::AdNetworks::Get();
  RacerDataSO& tired = Horse(1, 1, 1);
  auto& m = Manager(0, &tired);
  m.LevelFailed();
  m.RestartLevel();
  Step();
  EXPECT_TRUE(m.requirementsNotMet->activeSelf());
  EXPECT_FALSE(networks.fullScreenShowing()) << "the player is still on the result screen";
  EXPECT_TRUE(m.interstitialOwed());
  m.LoadMainMenu();
  Step();
  EXPECT_TRUE(networks.fullScreenShowing());
}

}  // namespace
