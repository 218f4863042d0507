#include "game/core/StatsDisplay.h"

namespace Game {
namespace {
std::function<void()>& Refresh() {
  static std::function<void()> refresh;
  return refresh;
}
}  // namespace

void SetStatsDisplayRefresh(std::function<void()> refresh) { Refresh() = std::move(refresh); }

void RefreshStatsDisplay() {
  if (auto& r = Refresh()) r();
}

}  // namespace Game
