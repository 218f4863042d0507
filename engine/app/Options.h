#pragma once
// What the command line asks of a run.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The scripted player's ways of riding: the best a skilled person does, one direction held all
// race, no steering, sprinting the moment it can, and no tap at the start gauge.
inline constexpr const char* kStrategies[] = {"good", "hold-left", "hold-right", "no-steer", "sprint-asap", "no-tap"};

struct Options {
  bool headless = false;
  std::filesystem::path dataDir;    // empty: the default data folder
  std::filesystem::path assetsDir;  // empty: the built-in assets folder
  std::string scene;                // a scene name or build index; empty: the game's first scene
  std::optional<std::uint64_t> seed;
  std::optional<std::int64_t> frames;
  double fixedDt = 1.0 / 60.0;
  bool autoplay = false;
  bool lowEnd = false;  // start at the lowest quality level, for slow machines
  int races = 1;
  std::optional<int> level;  // the level list's current level before the first scene
  std::string strategy = "good";  // how the scripted player rides: one of kStrategies
  bool noAds = false;        // adverts off for this run (rewarded videos still play)
  bool noAnalytics = false;  // no analytics file for this run
  std::filesystem::path report;
  std::filesystem::path screenshot;
  std::int64_t screenshotFrame = -1;  // -1: the last frame
};

std::filesystem::path DefaultDataDir();  // $XDG_DATA_HOME/gallop, else ~/.local/share/gallop

}  // namespace engine
