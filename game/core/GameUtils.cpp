/*
 * Applies small stat changes: coins and gems through the game manager's setters, the rest through
 * the record of the player's horse. Each sum is made by AddAmounts, so it stops at the int limits,
 * and is handed to a setter before the gain effect plays and the display refreshes. A missing
 * manager or record skips the change but not those last two steps.
 */
#include "game/core/GameUtils.h"

#include "engine/core/Log.h"
#include "game/core/GameManager.h"
#include "game/core/RewardData.h"
#include "game/core/StatsDisplay.h"
#include "game/racing/PlayerHorse.h"
#include "game/racing/RacerDataSO.h"

namespace Game {
namespace {

// Any link from manager to horse to record may be null; one error then names the operation, so
// callers need only test the result.
RacerDataSO* PlayerRecord(const char* operation) {
  GameManager* gm = GameManager::Instance();
  PlayerHorse* horse = gm ? gm->playerHorse.get() : nullptr;
  RacerDataSO* record = horse ? horse->racerData.get() : nullptr;
  if (!record) engine::Log::Error("GameUtils.{}: the game manager has no player's horse record", operation);
  return record;
}

}  // namespace

void GameUtils::AddCoins(int amount) {
  // The setter raises negative results to 0 and stores the wallet: 30 coins with an amount of -50
  // make -20, kept as 0.
  if (GameManager* gm = GameManager::Instance()) gm->SetCurrentCoins(AddAmounts(gm->currentCoins(), amount));
  PlayStatsGainEffect(StatType::Coins);
  UpdateStats();
}

void GameUtils::AddGems(int amount) {
  if (GameManager* gm = GameManager::Instance()) gm->SetCurrentGems(AddAmounts(gm->currentGems(), amount));
  PlayStatsGainEffect(StatType::Gems);
  UpdateStats();
}

void GameUtils::AddXP(int xp) {
  if (RacerDataSO* r = PlayerRecord("AddXP")) r->SetXp(AddAmounts(r->xp(), xp));
  PlayStatsGainEffect(StatType::XP);
  UpdateStats();
}

void GameUtils::AddHealth(int health) {
  if (RacerDataSO* r = PlayerRecord("AddHealth")) r->SetHealth(AddAmounts(r->health(), health));
  PlayStatsGainEffect(StatType::Health);
  UpdateStats();
}

void GameUtils::AddLove(int love) {
  if (RacerDataSO* r = PlayerRecord("AddLove")) r->SetLove(AddAmounts(r->love(), love));
  PlayStatsGainEffect(StatType::Love);
  UpdateStats();
}

void GameUtils::AddEnergy(int energy) {
  if (RacerDataSO* r = PlayerRecord("AddEnergy")) r->SetEnergy(AddAmounts(r->energy(), energy));
  PlayStatsGainEffect(StatType::Energy);
  UpdateStats();
}

void GameUtils::InjuredPlayer() {
  GameManager* gm = GameManager::Instance();
  // Changes no stat itself: what an injury costs is up to the event's listeners.
  if (PlayerHorse* horse = gm ? gm->playerHorse.get() : nullptr) horse->onColldiedWithObstacle.Invoke();
}

void GameUtils::UpdateStats() { RefreshStatsDisplay(); }

}  // namespace Game
