/*
 * Puts two hooks in place while enabled, one to refresh the counters and one to play a gain
 * effect, and clears both when disabled. Refreshing pulls the values afresh from the game manager
 * and the player's record, so callers pass no numbers. A counter or effect left unset is skipped.
 */
#include "game/stable/StatsUIManager.h"

#include "engine/scene/SceneObject.h"
#include "game/core/GameManager.h"
#include "game/core/QuietInstance.h"
#include "game/core/StatsDisplay.h"
#include "game/racing/RacerDataSO.h"
#include "game/stable/StatItemUI.h"
#include "game/toolkit/UIFollowAnimation.h"

namespace Game {
namespace {

void Show(const engine::Ref<StatItemUI>& item, int value) {
  if (StatItemUI* i = item.get()) i->UpdateStatValue(value);
}

// Switching the object on is all that is done here; nothing in this class switches it off again.
void Play(const engine::Ref<UIFollowAnimation>& anim) {
  if (UIFollowAnimation* a = anim.get()) a->sceneObject().SetActive(true);
}

}  // namespace

void StatsUIManager::OnEnabled() {
  // The hooks are held outside this component, so they go through a reference checked at each call
  // instead of a bare this.
  engine::Ref<StatsUIManager> self(this);
  SetStatsDisplayRefresh([self] {
    if (StatsUIManager* s = self.get()) s->UpdateUI();
  });
  SetStatsGainEffect([self](StatType stat) {
    if (StatsUIManager* s = self.get()) s->PlayAnimation(stat);
  });
  // After the other components of the scene have loaded what they show.
  InvokeLater("UpdateUI", 0.2f, [this] { UpdateUI(); });
}

void StatsUIManager::OnDisabled() {
  SetStatsDisplayRefresh(nullptr);
  SetStatsGainEffect(nullptr);
}

void StatsUIManager::UpdateUI() {
  GameManager* gm = QuietInstance<GameManager>();
  // The wallet and the horse are independent: without a game manager the horse's counters are
  // still tried, and without a record the coins and gems are still shown.
  if (gm) {
    Show(coins, gm->currentCoins());
    Show(gems, gm->currentGems());
  }
  RacerDataSO* record = GameManager::PlayerRecord();
  if (!record) return;
  const HorseData& h = record->horseData;
  Show(health, h.health);
  Show(energy, h.energy);
  Show(love, h.love);
  Show(level, h.level);
  Show(xp, h.xp);
}

void StatsUIManager::PlayCoinAnimation() { Play(coinAnim); }
void StatsUIManager::PlayGemAnimation() { Play(gemAnim); }
void StatsUIManager::PlayXPAnimation() { Play(xpAnim); }
void StatsUIManager::PlayHealthAnimation() { Play(healthAnim); }
void StatsUIManager::PlayLoveAnimation() { Play(loveAnim); }
void StatsUIManager::PlayEnergyAnimation() { Play(energyAnim); }

void StatsUIManager::PlayAnimation(StatType stat) {
  switch (stat) {
    case StatType::Coins: PlayCoinAnimation(); break;
    case StatType::Gems: PlayGemAnimation(); break;
    case StatType::XP: PlayXPAnimation(); break;
    case StatType::Health: PlayHealthAnimation(); break;
    case StatType::Love: PlayLoveAnimation(); break;
    case StatType::Energy: PlayEnergyAnimation(); break;
    case StatType::Level: break;  // no effect for the level
  }
}

}  // namespace Game
