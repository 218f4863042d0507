/*
 * Follows the wallet and the horse's stats from a reward or a direct change through to the
 * preference store and the database file behind it. Most checks compare up to three views of one
 * amount: the live object, the store in memory and the file as a separate connection reads it. A
 * frame step commits pending writes, and a restart shows what shutdown leaves behind. The later
 * tests push amounts past their bounds to pin down the clamping.
 */
#include "game/core/GameManager.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <limits>
#include <string_view>

#include "engine/store/PreferenceStore.h"
#include "engine/time/Time.h"
#include "game/core/BrixPlayerPrefs.h"
#include "game/core/GameUtils.h"
#include "game/racing/PlayerHorse.h"
#include "game/racing/RaceFixture.h"

namespace {

using BRIXTOOLS::DataManagement::BrixPlayerPrefs;
using Game::GameManager;
using Game::RewardData;

class GameManagerTest : public race_fixture::RaceFixture {
 protected:
  // Takes the key exactly as the store holds it, with the type marks around the name. The fallback
  // of -999 keeps a missing key apart from a stored 0.
  static int Stored(const std::string& typedKey) {
    return engine::PreferenceStore::Current().GetInt(typedKey, -999);
  }
};

TEST_F(GameManagerTest, FirstRunWalletIs270CoinsAnd5Gems) {
  GameManager& gm = MakeGameManager();
  EXPECT_EQ(gm.currentCoins(), 270);
  EXPECT_EQ(gm.currentGems(), 5);
}

TEST_F(GameManagerTest, StoredNegativeBalanceLoadsAsZero) {
  // The balances must be stored before the manager is made, since it reads them when it starts.
  BrixPlayerPrefs::SaveInt(-40, "Coins");
  BrixPlayerPrefs::SaveInt(12, "Gems");
  GameManager& gm = MakeGameManager();
  EXPECT_EQ(gm.currentCoins(), 0);
  EXPECT_EQ(gm.currentGems(), 12);
}

// What another program (or the next run after a kill) finds in the file right now.
int OnDisk(const std::filesystem::path& file, const std::string& typedKey) {
  // A connection of its own sees committed rows only, so a write still waiting in an open
  // transaction does not show up here.
  sqlite3* db = nullptr;
  int value = -999;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(stmt, 1, typedKey.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(stmt) == SQLITE_ROW) value = sqlite3_column_int(stmt, 0);
    }
    // The statement has to go before the connection, which SQLite will not close while one is
    // alive. After a failed prepare the pointer is null, which finalize accepts; a failed open
    // still leaves a handle to close.
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return value;
}

TEST_F(GameManagerTest, WalletReachesTheStoreWhenItChangesWhenDisabledAndAtShutdown) {
  GameManager& gm = MakeGameManager();
  gm.SetCurrentCoins(999);
  EXPECT_EQ(Stored("InTEgeRCoinsInTEgeR"), 999) << "at once, not at the next disable";
  Step();
  EXPECT_EQ(OnDisk(dataDir() / "prefs.sqlite3", "InTEgeRCoinsInTEgeR"), 999) << "committed with the frame";
  gm.SetEnabled(false);
  EXPECT_EQ(Stored("InTEgeRCoinsInTEgeR"), 999);
  EXPECT_EQ(Stored("InTEgeRGemsInTEgeR"), 5);
  gm.SetEnabled(true);
  gm.SetCurrentGems(-3);  // never below 0
  // No frame is stepped after these two changes, so the restart itself has to carry them over.
  gm.SetCurrentCoins(41);
  EXPECT_EQ(Stored("InTEgeRGemsInTEgeR"), 0);
  Restart();
  EXPECT_EQ(Stored("InTEgeRCoinsInTEgeR"), 41);
  EXPECT_EQ(Stored("InTEgeRGemsInTEgeR"), 0);
}

TEST_F(GameManagerTest, APaidRewardIsOnTheDiskBeforeItIsLogged) {
  GameManager& gm = MakeGameManager();
  Step();
  LogCapture log;
  int onDiskWhenLogged = -1;
  // The listener runs while the line is being logged, so it catches the file as it is at that
  // moment; reading it after ApplyRewards returns would not prove the order. Expected are 270 + 30
  // = 300 coins.
  int token = engine::Log::AddListener([&](engine::LogLevel, std::string_view line) {
    if (line.find("Reward \"Gold\" paid") != std::string_view::npos)
      onDiskWhenLogged = OnDisk(dataDir() / "prefs.sqlite3", "InTEgeRCoinsInTEgeR");
  });
  gm.ApplyRewards(RewardData("Gold", 30, 2, 0, 0, 0, 0));
  engine::Log::RemoveListener(token);
  EXPECT_EQ(onDiskWhenLogged, 300) << "no frame commit needed: a kill right after the reward keeps it";
  EXPECT_EQ(OnDisk(dataDir() / "prefs.sqlite3", "InTEgeRGemsInTEgeR"), 7);
  EXPECT_TRUE(log.Contains("wallet 300 coins, 7 gems"));
}

TEST_F(GameManagerTest, ARejectedDuplicateNeverWritesItsStaleWallet) {
  GameManager& gm = MakeGameManager();
  Step();
  // The duplicate lives until the next step, alongside the first manager. If it wrote its own
  // wallet on the way out, the balance from before the reward would replace 270 + 100 = 370.
  Create("GameManager2").AddComponent<GameManager>();
  gm.ApplyRewards(RewardData("Gold", 100, 0, 0, 0, 0, 0));  // the same frame
  Step();  // the duplicate goes
  EXPECT_EQ(Stored("InTEgeRCoinsInTEgeR"), 370);
  Restart();
  EXPECT_EQ(Stored("InTEgeRCoinsInTEgeR"), 370);
}

TEST_F(GameManagerTest, PlayTimeCountsOnlyWhileARaceRuns) {
  GameManager& gm = MakeGameManager();
  StepSeconds(1.0f);
  EXPECT_EQ(gm.timeSpentPlaying(), 0.0f);
  gm.isPlaying = true;
  StepSeconds(2.0f);
  EXPECT_NEAR(gm.timeSpentPlaying(), 2.0f, 0.02f);
  gm.isPlaying = false;
  StepSeconds(1.0f);
  // Stopping keeps the total: the last second adds nothing and clears nothing.
  EXPECT_NEAR(gm.timeSpentPlaying(), 2.0f, 0.02f);
}

TEST_F(GameManagerTest, ApplyRewardsPaysWalletThenClampedHorseStatsAndSaves) {
  Game::PlayerHorse& horse = MakeStable(3);
  GameManager& gm = *GameManager::Instance();
  Game::RacerDataSO& record = *horse.racerData;
  record.horseData.love = 90;
  record.horseData.health = 10;
  record.horseData.energy = 5;
  record.horseData.xp = 7;
  // After the name come coins, gems, xp, health, energy and love. Health goes 10 - 20 = -10 and
  // stops at 0, love 90 + 30 = 120 and stops at 100, while energy 5 + 15 = 20 and xp 7 + 40 = 47
  // fit.
  gm.ApplyRewards(RewardData("Second", 100, 2, 40, -20, 15, 30));
  EXPECT_EQ(gm.currentCoins(), 370);
  EXPECT_EQ(gm.currentGems(), 7);
  EXPECT_EQ(record.love(), 100);
  EXPECT_EQ(record.health(), 0);
  EXPECT_EQ(record.energy(), 20);
  EXPECT_EQ(record.xp(), 47);
  EXPECT_EQ(BrixPlayerPrefs::LoadInt(record.xpKey()), 47);
  EXPECT_EQ(BrixPlayerPrefs::LoadInt(record.loveKey()), 100);
}

TEST_F(GameManagerTest, ZeroRewardChangesNothingButSavesTheStable) {
  Game::PlayerHorse& horse = MakeStable(2);
  horse.PreviewHorseDataIndex(1);
  // Emptied after the preview, so the keys found below can only have been written by ApplyRewards.
  engine::PreferenceStore::Current().DeleteAll();
  GameManager& gm = *GameManager::Instance();
  int coins = gm.currentCoins();
  int health = horse.racerData->health();
  gm.ApplyRewards(RewardData::zeroReward());
  EXPECT_EQ(gm.currentCoins(), coins);
  EXPECT_EQ(horse.racerData->health(), health);
  EXPECT_EQ(BrixPlayerPrefs::LoadInt("selectedHorse"), 1);
  // Every horse of the stable is saved, not just the selected one.
  for (auto& r : horse.customizationData) EXPECT_TRUE(BrixPlayerPrefs::HasInt(r->healthKey())) << r->name();
}

TEST_F(GameManagerTest, RewardWithoutAPlayerHorsePaysTheWalletAndSaysSo) {
  GameManager& gm = MakeGameManager();
  LogCapture log;
  gm.ApplyRewards(RewardData("Gold", 10, 1, 0, 0, 0, 0));
  EXPECT_EQ(gm.currentCoins(), 280);
  EXPECT_TRUE(log.Contains("no player's horse"));
}

// A hand-edited store can hold a balance at the top of the range; a reward must not wrap it round
// to a negative balance, which the next load would turn into an empty wallet.
TEST_F(GameManagerTest, AmountsNearTheIntRangeStopAtItInsteadOfWrapping) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  BrixPlayerPrefs::SaveInt(kMax - 10, "Coins");
  Game::PlayerHorse& horse = MakeStable(1);
  GameManager& gm = *GameManager::Instance();
  Game::RacerDataSO& record = *horse.racerData;
  record.horseData.xp = kMax - 5;
  record.horseData.energy = kMin + 5;
  record.horseData.health = 50;
  // Each sum leaves the int range or the stat's own bounds: coins kMax - 10 + 100 and xp kMax - 5
  // + 100 stop at kMax, energy kMin + 5 - 100 stops at kMin, and health and love end at 100 and 0.
  gm.ApplyRewards(RewardData("Huge", 100, kMax, 100, kMax, -100, kMin));
  EXPECT_EQ(gm.currentCoins(), kMax);
  EXPECT_EQ(gm.currentGems(), kMax);
  EXPECT_EQ(record.xp(), kMax);
  EXPECT_EQ(record.energy(), kMin);
  EXPECT_EQ(record.health(), 100);
  EXPECT_EQ(record.love(), 0);

  auto& utils = Create("Utils").AddComponent<Game::GameUtils>();
  utils.AddCoins(kMax);
  EXPECT_EQ(gm.currentCoins(), kMax);
  // The gems stand at kMax, so the exact sum is -1, which the wallet's lower bound turns into 0.
  utils.AddGems(kMin);
  EXPECT_EQ(gm.currentGems(), 0);
  utils.AddXP(1);
  EXPECT_EQ(record.xp(), kMax);
  utils.AddEnergy(-1);
  EXPECT_EQ(record.energy(), kMin);
  utils.AddHealth(kMax);
  EXPECT_EQ(record.health(), 100);
  utils.AddLove(kMax);
  EXPECT_EQ(record.love(), 100);
}

TEST_F(GameManagerTest, UtilsKeepTheWalletAndLoveInRange) {
  Game::PlayerHorse& horse = MakeStable(1);
  GameManager& gm = *GameManager::Instance();
  gm.SetCurrentCoins(300);
  auto& utils = Create("Utils").AddComponent<Game::GameUtils>();
  utils.AddCoins(-1000);
  EXPECT_EQ(gm.currentCoins(), 0);
  horse.racerData->horseData.love = 95;
  utils.AddLove(20);
  EXPECT_EQ(horse.racerData->love(), 100);
  utils.AddEnergy(500);  // no bound
  // The horse starts with 50 energy, and AddEnergy stores the new value itself, without a separate
  // save.
  EXPECT_EQ(BrixPlayerPrefs::LoadInt(horse.racerData->energyKey()), 550);
  int hits = 0;
  horse.onColldiedWithObstacle.Add([&] { ++hits; });
  utils.InjuredPlayer();
  EXPECT_EQ(hits, 1);
}

}  // namespace
