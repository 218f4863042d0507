/*
 * Keeps two replaceable callbacks, one to refresh the stats bar and one to play a gain effect, for
 * code that does not know the bar.
 */
#include "game/core/StatsDisplay.h"

namespace Game {
namespace {
std::function<void()>& Refresh() {
  static std::function<void()> refresh;
  return refresh;
}
std::function<void(StatType)>& Effect() {
  static std::function<void(StatType)> effect;
  return effect;
}
}  // namespace

void SetStatsDisplayRefresh(std::function<void()> refresh) { Refresh() = std::move(refresh); }

void RefreshStatsDisplay() {
  // Calling an empty std::function would throw, hence the test.
  if (auto& r = Refresh()) r();
}

void SetStatsGainEffect(std::function<void(StatType)> play) { Effect() = std::move(play); }

void PlayStatsGainEffect(StatType stat) {
  if (auto& e = Effect()) e(stat);
}

}  // namespace Game
