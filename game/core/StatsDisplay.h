#pragma once
// The stats bar lives with the stable screens; code that changes the wallet or the current horse
// only asks it to refresh when a scene has one. The bar registers its refresh here when it is
// enabled and clears it when disabled, so core code needs no stable header. The same goes for the
// bar's gain effects, which the small stat operations play after a change.

#include <functional>

#include "game/core/StatType.h"

namespace Game {

void SetStatsDisplayRefresh(std::function<void()> refresh);  // empty: no stats bar in the scene
void RefreshStatsDisplay();                                   // does nothing without a stats bar

void SetStatsGainEffect(std::function<void(StatType)> play);  // empty: no stats bar in the scene
void PlayStatsGainEffect(StatType stat);                      // does nothing without a stats bar

}  // namespace Game
