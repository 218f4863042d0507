// The race's costs. The race manager's per-frame update (sprint gauge, then distance and rank of
// every horse, ranks against the whole list) with 8 horses as the game runs it, and with 64 and
// 1,000 to show how it grows; a whole headless race played by the scripted player, from the
// scene's start to the result screen, as wall time, frames and a multiple of real time; and the
// peak memory of a process that runs that race.

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "engine/app/Application.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/packages/locomotion/AnimalController.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/GameAssets.h"
#include "game/core/GameManager.h"
#include "game/core/SceneType.h"
#include "game/racing/CheckPoint.h"
#include "game/racing/CourseSO.h"
#include "game/racing/Horse.h"
#include "game/racing/LapController.h"
#include "game/racing/PlayerHorse.h"
#include "game/racing/RaceManager.h"
#include "game/racing/RaceSettingsSO.h"
#include "game/racing/RacerDataSO.h"
#include "BenchFolder.h"
#include "scenes/Scenes.h"
#include "scenes/gameplay/RunReport.h"

namespace {

namespace fs = std::filesystem;

engine::Options HeadlessOptions(const fs::path& data) {
  engine::Options o;
  o.headless = true;
  o.dataDir = data;
  o.assetsDir = engine::AssetLibrary::DefaultFolder();
  o.seed = 7;
  return o;
}

// The race manager's update alone: the game's course and checkpoints, one player's horse and
// N - 1 other horses spread round the first lap, the race running. No locomotion, physics,
// drawing or display: only what the manager's own frame does.
void BM_RaceManagerUpdate(benchmark::State& state) {
  const int horses = int(state.range(0));
  engine::Log::SetEcho(false);
  BenchFolder data("race-manager");
  engine::Application app(HeadlessOptions(data.path));
  app.registerAssetTypes = game::RegisterAssetTypes;
  if (!app.Start()) {
    state.SkipWithError(app.errorMessage().c_str());
    return;
  }
  auto* settings = app.assets().Find<Game::RaceSettingsSO>("RaceSettings");
  if (!settings || !settings->course) {
    state.SkipWithError("no race settings");
    return;
  }
  const Game::CourseSO& course = *settings->course;
  engine::World& world = app.world();
  engine::Scene& scene = world.scenes().CreateScene("Bench");
  world.scenes().SetActiveScene(scene);

  world.BeginBatch();
  auto& gm = scene.CreateObject("GameManager").AddComponent<Game::GameManager>();
  engine::SceneObject& courseObject = scene.CreateObject("Course");
  auto& laps = courseObject.AddComponent<Game::LapController>();
  laps._laps = course.laps;
  for (float at : course.checkpoints) {
    engine::SceneObject& cp = courseObject.CreateChild("CheckPoint");
    cp.SetPosition(course.PointAt(at));
    laps._checkPoints.emplace_back(&cp.AddComponent<Game::CheckPoint>());
  }
  auto& rm = scene.CreateObject("RaceManager").AddComponent<Game::RaceManager>();
  rm.sprintFillTime = settings->sprintFillTime;
  rm.sprintConsumeTime = settings->sprintConsumeTime;
  rm.targetDistance = 1e9f;  // nobody finishes while we measure
  rm.lapController = laps;
  engine::SceneObject& field = scene.CreateObject("Horses");
  for (int i = 0; i < horses; ++i) {
    engine::SceneObject& o = field.CreateChild(fmt::format("Horse{}", i));
    o.SetPosition(course.PointAt(course.lapLength() * float(i) / float(horses), float(i % 7) - 3.0f));
    o.AddComponent<engine::AnimalController>();
    Game::Horse* horse = nullptr;
    if (i == 0) {
      auto& player = o.AddComponent<Game::PlayerHorse>();
      player.customizationData = settings->stable;
      gm.playerHorse = player;
      horse = &player;
    } else {
      horse = &o.AddComponent<Game::Horse>();
      horse->racerData = settings->aiVariants[std::size_t(i) % settings->aiVariants.size()];
    }
    rm.horses.emplace_back(horse);
  }
  world.EndBatch();
  engine::Log::SetEnabled(false);  // the horses have no painters: not what is measured
  app.Frame();
  gm.isPlaying = true;

  for (auto _ : state) rm.OnFrame();
  engine::Log::SetEnabled(true);
  state.counters["per_horse"] =
      benchmark::Counter(double(state.iterations()) * horses, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RaceManagerUpdate)->Arg(8)->Arg(64)->Arg(1000)->ArgName("horses");

struct RaceRun {
  std::int64_t frames = 0;
  double gameSeconds = 0.0;
  double wallSeconds = 0.0;
  bool finished = false;
};

// One race of the Gameplay scene, the scripted player riding, headless at 60 frames a second.
RaceRun RunOneRace() {
  BenchFolder data("race");
  engine::Options o = HeadlessOptions(data.path);
  o.autoplay = true;
  o.races = 1;
  engine::Application app(o);
  app.registerAssetTypes = game::RegisterAssetTypes;
  app.registerScenes = scenes::RegisterScenes;
  app.firstScene = SceneName(SceneType::Gameplay);
  RaceRun run;
  auto start = std::chrono::steady_clock::now();
  if (!app.Start()) return run;
  while (app.Frame()) {
    auto* recorder = scenes::RunRecorder::Find();
    if (recorder && !recorder->races.empty()) break;  // the result screen is open
  }
  run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.frames = app.framesRun();
  run.gameSeconds = double(run.frames) * o.fixedDt;
  auto* recorder = scenes::RunRecorder::Find();
  run.finished = recorder && !recorder->races.empty();
  app.Shutdown();
  return run;
}

void BM_AutoplayedRace(benchmark::State& state) {
  engine::Log::SetEcho(false);
  RaceRun last;
  for (auto _ : state) {
    last = RunOneRace();
    if (!last.finished) {
      state.SkipWithError("the race did not reach the result screen");
      return;
    }
    state.SetIterationTime(last.wallSeconds);
  }
  state.counters["frames"] = double(last.frames);
  state.counters["game_s"] = last.gameSeconds;
  state.counters["x_realtime"] = last.gameSeconds / last.wallSeconds;
}
BENCHMARK(BM_AutoplayedRace)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Peak memory of a process that runs the race: a child process runs it on its own, so the
// figure is not the peak of whatever this benchmark program ran before.
void BM_AutoplayedRacePeakMemory(benchmark::State& state) {
  engine::Log::SetEcho(false);
  long peakKb = 0;
  for (auto _ : state) {
    pid_t child = ::fork();
    if (child == 0) {
      RaceRun run = RunOneRace();
      ::_exit(run.finished ? 0 : 1);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the race process failed");
      return;
    }
    peakKb = usage.ru_maxrss;
  }
  state.counters["peak_MB"] = double(peakKb) / 1024.0;
}
BENCHMARK(BM_AutoplayedRacePeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
