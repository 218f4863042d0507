/*
 * Turns argv into a filled Options, or into a text to print and an exit code when the run should
 * not go on. Validators look at the raw text of an option before CLI11 converts it, so the wording
 * of a refusal is chosen here. Some values land straight in Options; others go to locals first and
 * are copied once parsing has succeeded. Last comes a check on disk that the report and screenshot
 * files can be written, so asking for help or the version never touches them.
 */
#include "engine/app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>
#include <utility>
#include <iterator>
#include <string>
#include <vector>
#include <cstdlib>

#ifndef GALLOP_VERSION
// Must be a string literal when the build defines it, since it is appended to a std::string; "0"
// stands in otherwise.
#define GALLOP_VERSION "0"
#endif

namespace engine {

// A variable that is set but empty counts as unset. With only HOME=/home/me the answer is
// /home/me/.local/share/gallop; with neither variable it is relative to the working directory.
std::filesystem::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "gallop";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "gallop";
  return std::filesystem::path(".") / "gallop-data";
}

namespace {

// Checks that say in plain words what is wrong: CLI11's own range checks print the whole range
// of a double, and an unsigned option would quietly take "-5" as a huge number.
// Whole numbers from `min` (never below 0 here) up to `max`, which may be the top of the unsigned
// 64-bit range (a seed may be any of them).
CLI::Validator WholeNumber(unsigned long long min,
                           unsigned long long max = std::numeric_limits<std::int64_t>::max()) {
  return CLI::Validator(
      [min, max](std::string& text) -> std::string {
        const char* first = text.data();
        const char* last = first + text.size();
        // The sign is stepped over by hand because from_chars takes no minus for an unsigned type.
        // That way "-5" is refused as too small and not as something that isn't a number.
        bool negative = first != last && *first == '-';
        unsigned long long value = 0;
        auto [end, err] = std::from_chars(first + (negative ? 1 : 0), last, value);
        // Overflow has no usable value to compare, so it is answered here: a seed of
        // 18446744073709551616 is one past the top. A negative overflow such as
        // "-99999999999999999999" falls through to the minimum check.
        if (err == std::errc::result_out_of_range && !negative)
          return fmt::format("must be at most {}, not {}", max, text);
        if ((err != std::errc() && err != std::errc::result_out_of_range) || end != last)
          return fmt::format("'{}' is not a whole number", text);
        if (negative || value < min) return fmt::format("must be {} or more, not {}", min, text);
        if (value > max) return fmt::format("must be at most {}, not {}", max, text);
        return {};
      },
      fmt::format("INT>={}", min));
}

CLI::Validator NumberBetween(double lo, double hi) {
  return CLI::Validator(
      [lo, hi](std::string& text) -> std::string {
        double value = 0;
        // "0.02s" parses as 0.02 but stops before the "s", so the end must be compared as well as
        // the error.
        auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (err != std::errc() || end != text.data() + text.size())
          return fmt::format("'{}' is not a number", text);
        // Written so that a NaN fails too.
        if (!(value >= lo && value <= hi)) return fmt::format("must be from {} to {}, not {}", lo, hi, text);
        return {};
      },
      fmt::format("{}..{}", lo, hi));
}

CLI::Validator NotEmpty() {
  return CLI::Validator(
      [](std::string& text) -> std::string { return text.empty() ? "must not be empty" : std::string(); }, "TEXT");
}

// A file the run writes at its end must be writable before the run begins: an hour of play is
// not spent to learn that the report's folder is missing. Nothing is left behind by the test.
std::string WriteProblem(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::is_directory(file, ec)) return "it is a folder";
  bool existed = fs::exists(file, ec);
  // No O_TRUNC, so an existing file keeps its contents. O_EXCL makes the open fail if something
  // appeared at that path since the check, so the removal below only follows a file created here.
  int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC | (existed ? 0 : O_CREAT | O_EXCL), 0644);
  if (fd < 0) return std::strerror(errno);
  ::close(fd);
  if (!existed) fs::remove(file, ec);
  return {};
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
  app.add_option("--data-dir", dataDir, "Data folder (default $XDG_DATA_HOME/gallop or ~/.local/share/gallop)")
      ->check(NotEmpty());
  app.add_option("--assets-dir", assetsDir, "Folder of the game's data files")->check(NotEmpty());
  app.add_option("--scene", o.scene, "First scene: a scene name or build index")->check(NotEmpty());
  auto* seedOpt = app.add_option("--seed", seed, "Random seed")
                      ->check(WholeNumber(0, std::numeric_limits<std::uint64_t>::max()));
  auto* framesOpt = app.add_option("--frames", frames, "Stop after N frames")->check(WholeNumber(1));
  app.add_option("--fixed-dt", o.fixedDt, "Frame time of headless runs, in seconds")
      ->check(NumberBetween(1e-4, 1.0));
  app.add_flag("--autoplay", o.autoplay, "A scripted player plays");
  app.add_flag("--low-end", o.lowEnd, "Start at the lowest quality level");
  app.add_option("--races", o.races, "Races the scripted player runs")
      ->check(WholeNumber(1, std::numeric_limits<int>::max()));
  // The limit is that of int, so a text that passes the check also fits the variable.
  int level = 0;
  auto* levelOpt = app.add_option("--level", level, "The current level (from 0) before the first scene")
                       ->check(WholeNumber(0, std::numeric_limits<int>::max()));
  app.add_option("--strategy", o.strategy, "How the scripted player rides")
      ->check(CLI::IsMember(std::vector<std::string>(std::begin(kStrategies), std::end(kStrategies))));
  app.add_flag("--no-ads", o.noAds, "Adverts off for this run (rewarded videos still play)");
  app.add_flag("--no-analytics", o.noAnalytics, "No analytics file for this run");
  app.add_option("--report", report, "Write a JSON report here at exit")->check(NotEmpty());
  app.add_option("--screenshot", screenshot, "Write a frame as PNG to this file")->check(NotEmpty());
  app.add_option("--screenshot-frame", o.screenshotFrame, "Frame to write (default: the last)")
      ->check(WholeNumber(0));
  // Help and version are ParseErrors too in CLI11, so their handlers must stay ahead of the
  // general one, or --help would exit with 2.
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
  // Asks whether the option was given, not what it holds: 0 is a valid seed and a valid level.
  // Without the option, the default in Options stays.
  if (*seedOpt) o.seed = seed;
  if (*framesOpt) o.frames = frames;
  if (*levelOpt) o.level = level;
  // NotEmpty has refused an empty argument, so empty here can only mean that the option was
  // absent.
  o.dataDir = dataDir.empty() ? DefaultDataDir() : std::filesystem::path(dataDir);
  o.assetsDir = assetsDir;
  o.report = report;
  o.screenshot = screenshot;
  // The pairs hold pointers into the options, and the first file that fails ends the loop, the
  // report before the screenshot.
  for (auto [flag, file] : {std::pair{"--report", &o.report}, std::pair{"--screenshot", &o.screenshot}}) {
    if (file->empty()) continue;
    if (std::string problem = WriteProblem(*file); !problem.empty()) {
      result.exitCode = 2;
      result.toStderr = true;
      result.output =
          fmt::format("gallop: {} {}: cannot be written ({})\n\n{}", flag, file->string(), problem, app.help());
      return result;
    }
  }
  // exitCode is still unset here, which tells the caller to go on with the run.
  return result;
}

}  // namespace engine
