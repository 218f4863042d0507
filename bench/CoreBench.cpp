// The engine core's per-frame costs: dispatching the per-frame call to every live component
// (target: under 20 ns a component at 10,000 of them) and resuming routines every frame.

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace {

constexpr int kComponents = 10000;

struct Ticker : engine::Component {
  int frames = 0;
  void OnFrame() override { ++frames; }
};

struct Looper : engine::Component {
  int resumes = 0;
  engine::Routine Loop() {
    for (;;) {
      ++resumes;
      co_await engine::NextFrame{};
    }
  }
};

// One component on each of `objects` objects, the rest spread evenly over them.
void Populate(engine::World& world, int objects, int components) {
  for (int i = 0; i < objects; ++i) {
    engine::SceneObject& o = world.CreateObject(fmt::format("o{}", i));
    for (int c = i; c < components; c += objects) o.AddComponent<Ticker>();
  }
  world.RunStarts();
}

void BM_RunFrame(benchmark::State& state) {
  engine::World world;
  Populate(world, int(state.range(0)), kComponents);
  for (auto _ : state) world.RunFrame();
  state.counters["per_component"] =
      benchmark::Counter(double(state.iterations()) * kComponents,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RunFrame)->Arg(kComponents)->Arg(100)->ArgName("objects");

// A whole frame of the headless application: clocks, fixed steps, starts, per-frame, routines,
// late per-frame, end-of-frame, destroy flush, store commit.
void BM_ApplicationFrame(benchmark::State& state) {
  engine::Log::SetEcho(false);
  auto dir = std::filesystem::temp_directory_path() / fmt::format("gallop-core-bench-{}", ::getpid());
  std::filesystem::create_directories(dir / "assets");
  {
    engine::Options o;
    o.headless = true;
    o.dataDir = dir;
    o.assetsDir = dir / "assets";
    o.seed = 1;
    engine::Application app(o);
    if (!app.Start()) {
      state.SkipWithError(app.errorMessage().c_str());
      return;
    }
    Populate(app.world(), kComponents, kComponents);
    app.Frame();
    for (auto _ : state) app.Frame();
    state.counters["per_component"] =
        benchmark::Counter(double(state.iterations()) * kComponents,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_ApplicationFrame);

// Routines that wait one frame and resume, state.range(0) of them.
void BM_RoutineResumeEveryFrame(benchmark::State& state) {
  engine::World world;
  const int n = int(state.range(0));
  engine::SceneObject& o = world.CreateObject("loopers");
  for (int i = 0; i < n; ++i) {
    Looper& l = o.AddComponent<Looper>();
    (void)l.StartRoutine(l.Loop());
  }
  for (auto _ : state) {
    world.clock().BeginFrame(1.0 / 60.0);
    world.scheduler().RunDue();
  }
  state.counters["per_resume"] = benchmark::Counter(double(state.iterations()) * n,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResumeEveryFrame)->Arg(1)->Arg(1000);

}  // namespace
