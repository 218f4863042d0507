#include "engine/app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <charconv>
#include <iterator>
#include <string>
#include <vector>
#include <cstdlib>

#ifndef GALLOP_VERSION
#define GALLOP_VERSION "0"
#endif

namespace engine {

std::filesystem::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "gallop";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "gallop";
  return std::filesystem::path(".") / "gallop-data";
}

namespace {

// Checks that say in plain words what is wrong: CLI11's own range checks print the whole range
// of a double, and an unsigned option would quietly take "-5" as a huge number.
CLI::Validator WholeNumber(long long min) {
  return CLI::Validator(
      [min](std::string& text) -> std::string {
        long long value = 0;
        auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (err != std::errc() || end != text.data() + text.size())
          return fmt::format("'{}' is not a whole number", text);
        if (value < min) return fmt::format("must be {} or more, not {}", min, text);
        return {};
      },
      fmt::format("INT>={}", min));
}

CLI::Validator NumberBetween(double lo, double hi) {
  return CLI::Validator(
      [lo, hi](std::string& text) -> std::string {
        double value = 0;
        auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (err != std::errc() || end != text.data() + text.size())
          return fmt::format("'{}' is not a number", text);
        if (value < lo || value > hi) return fmt::format("must be from {} to {}, not {}", lo, hi, text);
        return {};
      },
      fmt::format("{}..{}", lo, hi));
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine result;
  Options& o = result.options;
  CLI::App app{"Gallop: a horse racing and horse care game", "gallop"};
  app.set_version_flag("--version", std::string("gallop ") + GALLOP_VERSION);
  std::string dataDir, assetsDir, report, screenshot;
  std::uint64_t seed = 0;
  std::int64_t frames = 0;
  app.add_flag("--headless", o.headless, "No window; fixed frame time; the same frame loop");
  app.add_option("--data-dir", dataDir, "Data folder (default $XDG_DATA_HOME/gallop or ~/.local/share/gallop)");
  app.add_option("--assets-dir", assetsDir, "Folder of the game's data files");
  app.add_option("--scene", o.scene, "First scene: a scene name or build index");
  auto* seedOpt = app.add_option("--seed", seed, "Random seed")->check(WholeNumber(0));
  auto* framesOpt = app.add_option("--frames", frames, "Stop after N frames")->check(WholeNumber(1));
  app.add_option("--fixed-dt", o.fixedDt, "Frame time of headless runs, in seconds")
      ->check(NumberBetween(1e-4, 1.0));
  app.add_flag("--autoplay", o.autoplay, "A scripted player plays");
  app.add_flag("--low-end", o.lowEnd, "Start at the lowest quality level");
  app.add_option("--races", o.races, "Races the scripted player runs")->check(WholeNumber(1));
  int level = 0;
  auto* levelOpt = app.add_option("--level", level, "The current level (from 0) before the first scene")
                       ->check(WholeNumber(0));
  app.add_option("--strategy", o.strategy, "How the scripted player rides")
      ->check(CLI::IsMember(std::vector<std::string>(std::begin(kStrategies), std::end(kStrategies))));
  app.add_flag("--no-ads", o.noAds, "Adverts off for this run (rewarded videos still play)");
  app.add_flag("--no-analytics", o.noAnalytics, "No analytics file for this run");
  app.add_option("--report", report, "Write a JSON report here at exit");
  app.add_option("--screenshot", screenshot, "Write a frame as PNG to this file");
  app.add_option("--screenshot-frame", o.screenshotFrame, "Frame to write (default: the last)")
      ->check(WholeNumber(0));
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    result.exitCode = 0;
    result.output = app.help();
    return result;
  } catch (const CLI::CallForVersion&) {
    result.exitCode = 0;
    result.output = app.version() + "\n";
    return result;
  } catch (const CLI::ParseError& e) {
    result.exitCode = 2;
    result.toStderr = true;
    result.output = fmt::format("gallop: {}\n\n{}", e.what(), app.help());
    return result;
  }
  if (*seedOpt) o.seed = seed;
  if (*framesOpt) o.frames = frames;
  if (*levelOpt) o.level = level;
  o.dataDir = dataDir.empty() ? DefaultDataDir() : std::filesystem::path(dataDir);
  o.assetsDir = assetsDir;
  o.report = report;
  o.screenshot = screenshot;
  return result;
}

}  // namespace engine
