/*
 * Writes a reward's amounts into the panel's labels and passes the panel's reward to the game
 * manager when the panel is enabled with applyReward set.
 */
#include "game/racing/RewardsUI.h"

#include <string>

#include "game/core/GameManager.h"
#include "game/racing/ShowText.h"

namespace Game {

void RewardsUI::OnEnabled() {
  UpdateUI();
  // The reward must be set before enabling, since SetReward itself neither shows nor grants it.
  if (applyReward) AddReward();
}

void RewardsUI::UpdateUI() { UpdateRewardsUI(reward); }

void RewardsUI::UpdateRewardsUI(const RewardData& r) {
  ShowText(coinsReward, std::to_string(r.coins));
  ShowText(gemsReward, std::to_string(r.gems));
  ShowText(xpReward, std::to_string(r.xp));
  ShowText(energyReward, std::to_string(r.energy));
  ShowText(healthReward, std::to_string(r.health));
  ShowText(loveReward, std::to_string(r.love));
}

void RewardsUI::AddReward() {
  if (GameManager* gm = GameManager::Instance()) gm->ApplyRewards(RewardData(reward));
}

}  // namespace Game
