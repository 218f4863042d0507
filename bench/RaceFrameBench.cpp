// The whole headless frame of a race (locomotion, steering, collision, race logic, display), with
// the game's field of 8 and with larger fields to show how it grows; the start of the game to its
// first frame, headless and (with a display) windowed; and the race's rank rule, the counting
// tree the race manager walks against the count over every other horse it stands for.

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <vector>

#include "engine/app/Application.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/GameAssets.h"
#include "game/core/GameManager.h"
#include "game/core/SceneType.h"
#include "game/racing/CourseSO.h"
#include "game/racing/Horse.h"
#include "game/racing/RaceManager.h"
#include "game/racing/RaceSettingsSO.h"
#include "game/racing/RankWalk.h"
#include "BenchFolder.h"
#include "scenes/Scenes.h"

namespace {

namespace fs = std::filesystem;

engine::Options RunOptions(const fs::path& data, bool headless) {
  engine::Options o;
  o.headless = headless;
  o.dataDir = data;
  o.assetsDir = engine::AssetLibrary::DefaultFolder();
  o.seed = 7;
  o.autoplay = true;
  o.races = 1;
  return o;
}

// Frames of a race under way, the scripted player riding. Fields larger than the stall row start
// in rows behind it, eight abreast, as a field that size would.
void BM_HeadlessRaceFrame(benchmark::State& state) {
  const int horses = int(state.range(0));
  engine::Log::SetEcho(false);
  BenchFolder data("race-frame");
  engine::Application app(RunOptions(data.path, true));
  app.registerAssetTypes = game::RegisterAssetTypes;
  app.registerScenes = scenes::RegisterScenes;
  if (!app.Start()) {
    state.SkipWithError(app.errorMessage().c_str());
    return;
  }
  auto* settings = app.assets().Find<Game::RaceSettingsSO>("RaceSettings");
  if (!settings || !settings->course) {
    state.SkipWithError("no race settings");
    return;
  }
  settings->count = horses - 1;
  const Game::CourseSO& course = *settings->course;
  app.world().scenes().LoadNow(*app.world().scenes().BuildIndexOf(SceneName(SceneType::Gameplay)));
  engine::Log::SetEnabled(false);  // more rivals than looks: said once a race, not measured
  for (int i = 0; i < 30; ++i) app.Frame();  // the draw and the hold at the stalls
  auto* rm = Game::RaceManager::HasInstance() ? Game::RaceManager::Instance() : nullptr;
  if (!rm) {
    state.SkipWithError("no race manager");
    return;
  }
  if (horses > course.stalls) {
    int i = 0;
    for (auto& ref : rm->horses) {
      int row = i / 8, lane = i % 8;
      float lateral = (float(lane) / 7.0f - 0.5f) * (course.trackWidth - 4.0f);
      ref->sceneObject().SetPosition(course.PointAt(-course.stallsBehind - 3.0f * float(row), lateral));
      ++i;
    }
  }
  while (!Game::GameManager::IsPlaying() && app.Frame()) {
  }
  for (int i = 0; i < 120; ++i) app.Frame();  // into the race
  for (auto _ : state)
    if (!app.Frame()) {
      state.SkipWithError("the run ended");
      break;
    }
  engine::Log::SetEnabled(true);
  app.Shutdown();
}
BENCHMARK(BM_HeadlessRaceFrame)->Arg(8)->Arg(32)->Arg(128)->ArgName("horses")->Unit(benchmark::kMicrosecond)->Iterations(1500);

// From nothing to the first frame of the race scene: the application made, the store opened,
// the data files read, the scene built and one frame run.
void StartToFirstFrame(benchmark::State& state, bool headless) {
  engine::Log::SetEcho(false);
  if (!headless && !std::getenv("DISPLAY")) {
    state.SkipWithError("no display");
    return;
  }
  for (auto _ : state) {
    BenchFolder data("start");
    auto start = std::chrono::steady_clock::now();
    engine::Application app(RunOptions(data.path, headless));
    app.registerAssetTypes = game::RegisterAssetTypes;
    app.registerScenes = scenes::RegisterScenes;
    app.firstScene = SceneName(SceneType::Gameplay);
    if (!app.Start()) {
      state.SkipWithError(app.errorMessage().c_str());
      return;
    }
    app.Frame();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    app.Shutdown();
  }
}
void BM_HeadlessStartToFirstFrame(benchmark::State& state) { StartToFirstFrame(state, true); }
void BM_WindowedStartToFirstFrame(benchmark::State& state) { StartToFirstFrame(state, false); }
BENCHMARK(BM_HeadlessStartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_WindowedStartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// One frame's walk over a field: held distances, the new ones a little further on, some ties.
struct Field {
  std::vector<float> held, next;
  explicit Field(int n) {
    std::mt19937 rng(99u);
    std::uniform_real_distribution<float> d(0.0f, 2000.0f);
    for (int i = 0; i < n; ++i) {
      float v = i % 10 == 0 && i > 0 ? held.back() : d(rng);
      held.push_back(v);
      next.push_back(v - 0.25f);
    }
  }
};

void BM_RankRuleTree(benchmark::State& state) {
  Field f(int(state.range(0)));
  Game::RankWalk walk;
  for (auto _ : state) {
    walk.Begin(f.held, f.next);
    int sum = 0;
    for (std::size_t i = 0; i < f.next.size(); ++i) sum += walk.Take(i, f.next[i]);
    benchmark::DoNotOptimize(sum);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RankRuleTree)->Arg(8)->Arg(64)->Arg(1000)->ArgName("horses")->Complexity();

void BM_RankRuleCountingEveryHorse(benchmark::State& state) {
  Field f(int(state.range(0)));
  std::vector<float> holding;
  for (auto _ : state) {
    holding = f.held;
    int sum = 0;
    for (std::size_t i = 0; i < holding.size(); ++i) {
      holding[i] = f.next[i];
      sum += Game::RankWalk::CountRank(holding, i);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RankRuleCountingEveryHorse)->Arg(8)->Arg(64)->Arg(1000)->ArgName("horses")->Complexity();

}  // namespace
