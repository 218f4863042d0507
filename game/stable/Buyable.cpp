/*
 * Checks both prices against the game manager's balances before taking either, so a purchase is
 * never half paid; without a manager it fails.
 */
#include "game/stable/Buyable.h"

#include <algorithm>

#include "game/core/BrixPlayerPrefs.h"
#include "game/core/GameManager.h"
#include "game/core/QuietInstance.h"
#include "game/core/StatsDisplay.h"

namespace Game {

void Buyable::Buy() {
  GameManager* gm = QuietInstance<GameManager>();
  if (!gm || gm->currentCoins() < coinsCost || gm->currentGems() < gemsCost) {
    onFailed.Invoke();
    return;
  }
  gm->SetCurrentCoins(std::max(0, gm->currentCoins() - coinsCost));
  gm->SetCurrentGems(std::max(0, gm->currentGems() - gemsCost));
  RefreshStatsDisplay();
  // Listeners run before Save(), so preferences they write are saved too.
  onBuy.Invoke();
  BRIXTOOLS::DataManagement::BrixPlayerPrefs::Save();  // what was bought stays bought
}

}  // namespace Game
