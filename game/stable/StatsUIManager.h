#pragma once
// The stats bar: the wallet's coins and gems and the current horse's health, love, energy, level
// and XP. While enabled it is the scene's stats bar, which wallet and horse changes ask to refresh,
// and its follow effects mark a gain on the counter that rose (there is none for the level).

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/StatType.h"

namespace Game {

class StatItemUI;
class UIFollowAnimation;

class StatsUIManager : public engine::Component {
 public:
  engine::Ref<StatItemUI> coins, gems, health, love, energy, level, xp;
  engine::Ref<UIFollowAnimation> coinAnim, gemAnim, xpAnim, healthAnim, loveAnim, energyAnim;

  void UpdateUI();
  void PlayCoinAnimation();
  void PlayGemAnimation();
  void PlayXPAnimation();
  void PlayHealthAnimation();
  void PlayLoveAnimation();
  void PlayEnergyAnimation();
  void PlayAnimation(StatType stat);

  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace Game
