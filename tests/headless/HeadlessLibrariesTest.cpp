// A headless run of the whole game loads no window, sound or font library: SDL2, SDL_ttf and
// SDL_mixer (and the dozens of libraries behind them) are opened only by what needs them. This
// program links none of them, so whether a run opened one shows in the process itself.

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "scenes/GameSetUp.h"

namespace {

// Whether the library is in this process, without loading it.
bool Loaded(const char* soname) {
  void* handle = dlopen(soname, RTLD_LAZY | RTLD_NOLOAD);
  if (handle) dlclose(handle);  // only drops the count NOLOAD added
  return handle != nullptr;
}

constexpr const char* kWindowLibraries[] = {"libSDL2-2.0.so.0", "libSDL2_ttf-2.0.so.0", "libSDL2_mixer-2.0.so.0",
                                            "libX11.so.6"};

// Text measuring's libraries, loaded only by a run that measures text (a race: its name tags).
constexpr const char* kTextLibraries[] = {"libfreetype.so.6", "libharfbuzz.so.0"};

struct HeadlessRun {
  const char* name;
  const char* scene;  // empty: the game's first scene (the main menu)
  std::int64_t frames;
  bool autoplay;
  bool measuresText = false;
};

void PrintTo(const HeadlessRun& run, std::ostream* os) { *os << run.name; }

class HeadlessLibrariesTest : public ::testing::TestWithParam<HeadlessRun> {};

TEST_P(HeadlessLibrariesTest, LeavesWindowSoundAndFontLibrariesUnloaded) {
  ASSERT_TRUE(Loaded("libm.so.6"));  // the probe sees what is there
  static std::atomic<int> runs{0};
  std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("gallop-headless-" + std::to_string(::getpid()) + "-" + std::to_string(runs++));
  const HeadlessRun& run = GetParam();
  engine::Options options;
  options.headless = true;
  options.dataDir = data;
  options.seed = 3;
  options.scene = run.scene;
  options.frames = run.frames;
  options.autoplay = run.autoplay;
  engine::Log::SetEcho(false);
  int code = 0;
  {
    engine::Application app(options);
    scenes::SetUpGame(app);
    code = app.Run();
  }
  engine::Log::SetEcho(true);
  std::filesystem::remove_all(data);
  EXPECT_EQ(code, 0);
  for (const char* library : kWindowLibraries) EXPECT_FALSE(Loaded(library)) << library << " was loaded";
  if (!run.measuresText) {
    for (const char* library : kTextLibraries) EXPECT_FALSE(Loaded(library)) << library << " was loaded";
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, HeadlessLibrariesTest,
                         ::testing::Values(HeadlessRun{"MainMenuFirstFrame", "", 1, false},
                                           HeadlessRun{"MainMenuFiveSeconds", "", 300, false},
                                           HeadlessRun{"RaceToItsResult", "Gameplay", 4000, true, true},
                                           HeadlessRun{"MenusRaceAndResultAsTheScriptedPlayer", "", 8000, true, true}),
                         [](const ::testing::TestParamInfo<HeadlessRun>& info) { return std::string(info.param.name); });

}  // namespace
