#pragma once
// A reward panel: shows one reward and, by default, grants it each time it opens.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/RewardData.h"

namespace engine {
class Text;
}  // namespace engine

namespace Game {

class RewardsUI : public engine::Component {
 public:
  bool applyReward = true;
  RewardData reward;
  engine::Ref<engine::Text> coinsReward;
  engine::Ref<engine::Text> gemsReward;
  engine::Ref<engine::Text> xpReward;
  engine::Ref<engine::Text> loveReward;
  engine::Ref<engine::Text> healthReward;
  engine::Ref<engine::Text> energyReward;
  int coinsOnStart = 0;  // kept for the scene; nothing reads it

  virtual void UpdateUI();
  void UpdateRewardsUI(const RewardData& rewardData);
  void AddReward();
  void SetReward(const RewardData& rewardData) { reward = rewardData; }

  void OnEnabled() override;
};

}  // namespace Game
