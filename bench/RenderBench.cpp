// Drawing cost of the race course with eight horses and riders on SDL's software renderer, the
// path headless runs and machines without a GPU take (target: under 16 ms a frame at 1280x720).
// Each iteration moves the horses a little, then draws the whole frame (sky, ground, meshes
// sorted back to front, screen UI) off screen and reads it back.

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScreenRect.h"
#include "scenes/models/Models.h"

namespace {
using namespace engine;

// Fills the world with the course, eight animated horses with riders, a fixed camera and four
// labels. The horses are appended in creation order, and the caller uses that index to pick each
// one's lane.
void BuildCourseScene(World& world, std::vector<SceneObject*>& horses, const scenes::models::CourseLayout& layout) {
  SceneObject& env = world.CreateObject("Environment");
  scenes::models::BuildCourse(env, layout);
  SceneObject& pack = world.CreateObject("Horses");
  for (int i = 0; i < 8; ++i) {
    // Each horse gets materials of its own, so no two share a coat: red runs from 0.30 for the
    // first to 0.79 for the eighth.
    auto coat = std::make_shared<Material>("Coat", Color(0.3f + 0.07f * float(i), 0.25f, 0.15f));
    auto hair = std::make_shared<Material>("Hair", Color(0.1f, 0.08f, 0.05f));
    auto h = scenes::models::BuildHorse(pack, coat, hair);
    scenes::models::BuildRider(*h.saddle, std::make_shared<Material>("Silks", Color(0.9f, 0.1f * float(i), 0.2f)), hair);
    h.root->GetComponent<Animator>()->SetFloat("Forward", 4.5f);
    horses.push_back(h.root);
  }
  SceneObject& cam = world.CreateObject("Main Camera");
  cam.SetTag("MainCamera");
  cam.AddComponent<Camera>();
  cam.SetPosition(layout.PointAt(0.03f, -8.0f) + Vec3(0, 5, 0));
  // The view direction is taken from the camera's position, so the position has to be set first.
  cam.SetRotation(LookRotation(layout.PointAt(0.07f) - cam.position()));
  SceneObject& ui = world.CreateObject("UI");
  ui.AddComponent<Canvas>();
  for (int i = 0; i < 4; ++i) {
    SceneObject& l = ui.CreateChild("Label");
    auto& r = l.AddComponent<ScreenRect>();
    // Both anchors are one point, at x = 0.10, 0.35, 0.60 and 0.85 across the row.
    r.anchorMin = r.anchorMax = {0.1f + 0.25f * float(i), 0.9f};
    r.sizeDelta = {200, 50};
    l.AddComponent<Text>(fmt::format("Label {}", i)).fontSize = 32;
  }
}

void BM_DrawCourseSoftware(benchmark::State& state) {
  Log::SetEcho(false);
  auto dir = std::filesystem::temp_directory_path() / fmt::format("gallop-render-bench-{}", ::getpid());
  std::filesystem::create_directories(dir / "assets");
  {
    Options o;
    o.headless = true;
    o.dataDir = dir;
    o.assetsDir = dir / "assets";
    o.seed = 1;
    // The application lives in this inner block so that its destructor closes the store and the
    // log before their folder is removed below.
    Application app(o);
    if (!app.Start()) {
      state.SkipWithError(app.errorMessage().c_str());
      return;
    }
    // Start makes the render system at 1280 by 720, so this run's size is set after it.
    Screen::SetSize(int(state.range(0)), int(state.range(1)));
    scenes::models::CourseLayout layout;
    std::vector<SceneObject*> horses;
    BuildCourseScene(app.world(), horses, layout);
    auto* renderer = app.world().GetSystem<RenderSystem>();
    float t = 0.04f;
    // One untimed frame takes the components' start calls and other first-frame work out of the
    // measurement.
    app.Frame();
    int triangles = 0;
    for (auto _ : state) {
      // The camera stays put while t grows, so the view changes with the iteration count: after
      // 100 iterations t has gone from 0.04 to 0.06.
      t += 0.0002f;
      for (std::size_t i = 0; i < horses.size(); ++i) {
        float lane = -5.0f + 1.4f * float(i);
        // Lanes run from -5.0 to 4.8 in three staggered ranks; horse 5 rides lane 2.0, 0.006 ahead
        // of t.
        horses[i]->SetPosition(layout.PointAt(t + 0.003f * float(i % 3), lane));
        horses[i]->SetRotation(LookRotation(layout.DirectionAt(t)));
      }
      app.Frame();
      Texture frame = renderer->CaptureFrame();
      benchmark::DoNotOptimize(frame.bytes().data());
      // Overwritten each time, so the counter reports the last frame and not an average.
      triangles = renderer->stats().trianglesDrawn;
    }
    state.counters["triangles"] = triangles;
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_DrawCourseSoftware)->Args({1280, 720})->Args({640, 360})->ArgNames({"w", "h"})->Unit(benchmark::kMillisecond);

}  // namespace
