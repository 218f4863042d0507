// A whole race, headless: the stall draw, a tap on the start gauge, straight steering, the
// finish through the checkpoints' triggers, the leaderboard and the reward paid into the store.

#include <gtest/gtest.h>

#include "engine/store/PreferenceStore.h"
#include "engine/ui/Graphic.h"
#include "game/core/BrixPlayerPrefs.h"
#include "game/racing/HeadStart.h"
#include "game/racing/HorseAI.h"
#include "game/racing/LeaderboardItemUI.h"
#include "game/racing/LevelFinishUI.h"
#include "game/racing/PlayerHorse.h"
#include "game/racing/RaceManager.h"
#include "game/racing/RaceText.h"
#include "game/racing/RaceUI.h"
#include "game/racing/RaceFixture.h"

namespace {

using BRIXTOOLS::DataManagement::BrixPlayerPrefs;

class WholeRaceTest : public race_fixture::RaceFixture {};

TEST_F(WholeRaceTest, FromTheDrawToThePaidReward) {
  race_fixture::RaceSetup setup;
  setup.computers = 4;
  setup.checkPoints = {{0, 0, 20}, {0, 0, 70}, {0, 0, 120}, {0, 0, 160}};
  MakeRace(setup);
  Game::RaceManager& rm = *race.raceManager;

  // The result screen opens when the race has ended, as the scene binds it.
  engine::SceneObject& results = Create("Results");
  results.SetActive(false);
  auto& screen = results.AddComponent<Game::LevelFinishUI>();
  screen.coinsReward = results.CreateChild("Coins").AddComponent<engine::Text>();
  for (int i = 0; i < 5; ++i) {
    engine::SceneObject& row = results.CreateChild("Row" + std::to_string(i));
    auto& item = row.AddComponent<Game::LeaderboardItemUI>();
    item.riderName = row.CreateChild("Name").AddComponent<engine::Text>();
    item.time = row.CreateChild("Time").AddComponent<engine::Text>();
    screen.leaderboardItemUI.emplace_back(&item);
  }
  int finishes = 0;
  rm.onRaceFinished.Add([&] {
    ++finishes;
    results.SetActive(true);
  });

  StepSeconds(0.3f);  // drawn and held
  for (auto* h : race.horses) ASSERT_FALSE(h->animal->enabled());
  race.headStart->StartChecking();
  ASSERT_TRUE(StepUntil([&] { return race.headStart->value() >= 0.63f; }, 3.0f));
  race.headStart->GO();  // inside the perfect window
  ASSERT_TRUE(rm.headStart());

  bool finished = StepUntil(
      [&] {
        race.player->SetInputAxis({0.0f, 0.0f});  // the scripted rider keeps straight
        return finishes > 0;
      },
      60.0f);
  ASSERT_TRUE(finished) << "player at " << race.player->sceneObject().position().z;
  EXPECT_EQ(finishes, 1);
  EXPECT_FALSE(race.gameManager->isPlaying);
  EXPECT_TRUE(race.player->hasFinishedRace);
  EXPECT_EQ(race.player->currentCheckpointIndex, 3);

  // The leaderboard is the horses in rank order, each row its horse's rider and time.
  ASSERT_EQ(rm.horses.size(), 5u);
  for (std::size_t k = 0; k < 5; ++k) {
    Game::Horse& h = *rm.horses[k];
    if (k > 0) {
      EXPECT_LE(rm.horses[k - 1]->position, h.position);
    }
    EXPECT_EQ(screen.leaderboardItemUI[k]->riderName->text(), h.racerData->riderData.name);
    EXPECT_EQ(screen.leaderboardItemUI[k]->time->text(), Game::RaceText::FinishTime(h.timeTakenToFinishRace));
  }
  std::size_t me = std::size_t(race.player->position - 1);
  ASSERT_EQ(rm.horses[me].get(), race.player);
  EXPECT_NEAR(race.player->timeTakenToFinishRace, race.gameManager->timeSpentPlaying(), 0.02f);
  for (std::size_t k = 0; k < me; ++k) EXPECT_LE(rm.horses[k]->timeTakenToFinishRace, race.player->timeTakenToFinishRace);
  for (std::size_t k = me + 1; k < 5; ++k) {
    float gap = rm.horses[k]->timeTakenToFinishRace - rm.horses[k - 1]->timeTakenToFinishRace;
    EXPECT_GE(gap, 2.0f);
    EXPECT_LE(gap, 6.0f);
  }

  // The reward for the place went into the wallet and the horse record, through the typed keys.
  Game::RewardData paid = rm.rewards[me];
  EXPECT_EQ(screen.reward, paid);
  EXPECT_EQ(race.gameManager->currentCoins(), 270 + paid.coins);
  Game::RacerDataSO& record = *race.player->racerData;
  auto& store = engine::PreferenceStore::Current();
  EXPECT_EQ(store.GetInt("InTEgeR" + record.name() + "XPInTEgeR", -1), paid.xp);
  EXPECT_EQ(store.GetInt("InTEgeR" + record.name() + "energyInTEgeR", -1), 50 + paid.energy);
  EXPECT_EQ(store.GetInt("InTEgeR" + record.name() + "healthInTEgeR", -1), 50 + paid.health);
  EXPECT_EQ(store.GetInt("InTEgeRselectedHorseInTEgeR", -1), 0);
  EXPECT_EQ(store.GetInt("InTEgeRCoinsInTEgeR", -1), 270 + paid.coins);  // at once, not at disable
  EXPECT_EQ(store.pendingChanges(), 0u) << "a paid reward is committed at once";
  race.gameManager->SetEnabled(false);
  EXPECT_EQ(store.GetInt("InTEgeRCoinsInTEgeR", -1), 270 + paid.coins);
  EXPECT_EQ(store.GetInt("InTEgeRGemsInTEgeR", -1), 5 + paid.gems);

  // After the finish the player's horse runs on by itself and the level flow clears the field.
  rm.SetActiveHorses(false, true);
  Step();
  for (auto& h : rm.horses) EXPECT_FALSE(h);
}

}  // namespace
