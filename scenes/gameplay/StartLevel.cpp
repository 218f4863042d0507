/*
 * Makes the level given in the options the current one, and returns an error text, or an empty
 * string on success.
 */
#include "scenes/gameplay/StartLevel.h"

#include <fmt/format.h>

#include "engine/app/Options.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/core/Log.h"
#include "game/ads/AnalyticsEventCollector.h"
#include "game/levels/LevelsData.h"

namespace scenes {

std::string ApplyStartLevel(const engine::Options& options) {
  // No level option counts as success and leaves the current level alone.
  if (!options.level) return "";
  auto* levels = engine::AssetLibrary::Current().Find<BRIXTOOLS::LevelManagement::LevelsData>("StuntLevels");
  if (!levels || levels->count() == 0) return "--level: the game has no StuntLevels level list";
  int n = *options.level;
  // Levels count from 0, so a list of ten takes 0 to 9.
  if (n < 0 || n >= levels->count())
    return fmt::format("--level {}: there is no such level (StuntLevels has levels 0 to {})", n, levels->count() - 1);
  levels->SetCurrentLevelIndex(n);
  AnalyticsEventCollector::AnalyticsLevel = n;
  engine::Log::Info("Starting at level {} of StuntLevels", n);
  return "";
}

}  // namespace scenes
