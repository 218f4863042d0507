#pragma once
// The stats bar lives with the stable screens; code that changes the wallet or the current horse
// only asks it to refresh when a scene has one. The bar registers its refresh here when it is
// enabled and clears it when disabled, so core code needs no stable header.

#include <functional>

namespace Game {

void SetStatsDisplayRefresh(std::function<void()> refresh);  // empty: no stats bar in the scene
void RefreshStatsDisplay();                                   // does nothing without a stats bar

}  // namespace Game
