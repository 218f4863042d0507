#include "game/core/GameManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "game/core/BrixPlayerPrefs.h"
#include "game/core/QuietInstance.h"
#include "game/core/StatsDisplay.h"
#include "game/racing/PlayerHorse.h"
#include "game/racing/RacerDataSO.h"

namespace Game {

using BRIXTOOLS::DataManagement::BrixPlayerPrefs;

// Every change of balance reaches the store at once (committed with the frame), so a crash or a
// kill never takes coins or gems the player already saw.
void GameManager::SetCurrentCoins(int value) {
  coins = std::max(value, 0);
  SaveWallet();
}
void GameManager::SetCurrentGems(int value) {
  gems = std::max(value, 0);
  SaveWallet();
}

void GameManager::OnEnabled() { LoadWallet(); }

void GameManager::OnFrame() {
  if (isPlaying) timeSpentPlaying_ += engine::Time::deltaTime();
}

void GameManager::OnDisabled() { SaveWallet(); }

bool GameManager::IsPlaying() {
  GameManager* gm = QuietInstance<GameManager>();
  return gm && gm->isPlaying;
}

PlayerHorse* GameManager::Player() {
  GameManager* gm = QuietInstance<GameManager>();
  return gm ? gm->playerHorse.get() : nullptr;
}

RacerDataSO* GameManager::PlayerRecord() {
  PlayerHorse* horse = Player();
  return horse ? horse->racerData.get() : nullptr;
}

void GameManager::LoadWallet() {
  coins = BrixPlayerPrefs::HasInt("Coins") ? std::max(BrixPlayerPrefs::LoadInt("Coins"), 0) : 270;
  gems = BrixPlayerPrefs::HasInt("Gems") ? std::max(BrixPlayerPrefs::LoadInt("Gems"), 0) : 5;
}

void GameManager::SaveWallet() {
  BrixPlayerPrefs::SaveInt(coins, "Coins");
  BrixPlayerPrefs::SaveInt(gems, "Gems");
}

void GameManager::ApplyRewards(RewardData rewardData) {
  // The wallet first: a scene without a player's horse still pays its coins and gems.
  coins = AddAmounts(coins, rewardData.coins);
  gems = AddAmounts(gems, rewardData.gems);
  SaveWallet();

  PlayerHorse* horse = playerHorse.get();
  RacerDataSO* record = horse ? horse->racerData.get() : nullptr;
  if (!record) {
    engine::Log::Error("GameManager: no player's horse to receive \"{}\"; only the wallet was paid",
                       rewardData.name);
    SavePaidReward(rewardData);
    RefreshStatsDisplay();
    return;
  }
  record->SetLove(AddAmounts(record->love(), rewardData.love));
  record->SetHealth(AddAmounts(record->health(), rewardData.health));
  record->SetEnergy(AddAmounts(record->energy(), rewardData.energy));
  record->SetXp(AddAmounts(record->xp(), rewardData.xp));
  horse->SaveHorsesData();
  SavePaidReward(rewardData);
  RefreshStatsDisplay();
}

void GameManager::SavePaidReward(const RewardData& rewardData) {
  // A reward survives a power cut: the store is flushed to disk before the game says it paid.
  BrixPlayerPrefs::Save();
  engine::Log::Info("Reward \"{}\" paid: wallet {} coins, {} gems", rewardData.name, coins, gems);
}

}  // namespace Game
