// The level list: its levels' flags kept in the typed store under keys made of the list's name
// and the level's index, loaded when the asset is enabled, and the current level's index.

#include <gtest/gtest.h>

#include "engine/store/PreferenceStore.h"
#include "game/core/BrixPlayerPrefs.h"
#include "tests/game/levels/LevelFixture.h"

namespace {

using BRIXTOOLS::DataManagement::BrixPlayerPrefs;
using level_testing::LevelWorld;

class LevelsDataTest : public LevelWorld {};

TEST_F(LevelsDataTest, KeysAreTheListNameLeVElAndTheIndex) {
  EXPECT_EQ(levels().UnlockedKey(2), "StuntLevelsleVEl2UNLOCked");
  EXPECT_EQ(levels().HighScoreKey(2), "StuntLevelsleVEl2HighsCOrE");
  EXPECT_EQ(levels().CompletedKey(2), "StuntLevelsleVEl2COMPLEteD");

  level(2).Unlock(true);
  level(2).SetHighScore(3);
  levels().SaveData();
  auto& store = app().store();
  EXPECT_EQ(store.GetInt("bOOlStuntLevelsleVEl2UNLOCkedbOOl", -1), 1);
  EXPECT_EQ(store.GetInt("InTEgeRStuntLevelsleVEl2HighsCOrEInTEgeR", -1), 3);
  EXPECT_EQ(store.GetInt("bOOlStuntLevelsleVEl2COMPLEteDbOOl", -1), 0);
}

TEST_F(LevelsDataTest, SavedFlagsAreBackAfterARestartAndMissingOnesKeepTheContent) {
  level(0).Complete(true);
  level(0).SetScore(2);
  level(1).Unlock(true);
  levels().SaveData();
  // Level 2 has nothing saved: only its unlock flag is written by hand, so its score and
  // completion keep what the content says.
  app().store().DeleteKey("bOOlStuntLevelsleVEl2COMPLEteDbOOl");
  app().store().DeleteKey("InTEgeRStuntLevelsleVEl2HighsCOrEInTEgeR");
  BrixPlayerPrefs::SaveBool(true, "StuntLevelsleVEl2UNLOCked");
  Restart();  // the asset loads afresh and reads the store when enabled

  EXPECT_TRUE(level(0).isUnlocked);
  EXPECT_TRUE(level(0).hasCompleted);
  EXPECT_EQ(level(0).highScore, 2);
  EXPECT_EQ(level(0).currentScore, 0);  // the last run's score is not kept
  EXPECT_TRUE(level(1).isUnlocked);
  EXPECT_FALSE(level(1).hasCompleted);
  EXPECT_TRUE(level(2).isUnlocked);
  EXPECT_FALSE(level(2).hasCompleted);
  EXPECT_EQ(level(2).highScore, 0);
}

TEST_F(LevelsDataTest, AFirstRunHasOnlyTheFirstLevelUnlocked) {
  EXPECT_TRUE(level(0).isUnlocked);
  EXPECT_FALSE(level(1).isUnlocked);
  EXPECT_FALSE(level(2).isUnlocked);
}

TEST_F(LevelsDataTest, SetCurrentLevelIndexClampsWhileTheRawIndexDoesNot) {
  struct Case {
    int asked, current;
  };
  for (Case c : {Case{-3, 0}, Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{99, 2}}) {
    levels().SetCurrentLevelIndex(c.asked);
    EXPECT_EQ(levels().CurrentLevelIndex, c.current) << c.asked;
    EXPECT_EQ(levels().CurrentLevel(), &level(c.current)) << c.asked;
  }
  levels().CurrentLevelIndex = 7;
  EXPECT_EQ(levels().CurrentLevelIndex, 7);
  LogCapture log;
  EXPECT_EQ(levels().CurrentLevel(), nullptr);  // no level 7: null and a line, not a crash
  EXPECT_TRUE(log.Contains("no level 7"));
}

TEST_F(LevelsDataTest, TheHighScoreOnlyRisesThroughSetScore) {
  level(0).SetScore(3);
  level(0).SetScore(2);
  EXPECT_EQ(level(0).currentScore, 2);
  EXPECT_EQ(level(0).highScore, 3);
  level(0).SetHighScore(1);
  EXPECT_EQ(level(0).highScore, 1);
}

}  // namespace
