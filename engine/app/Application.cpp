#include "engine/app/Application.h"

#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <csignal>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {
Application* gCurrent = nullptr;
std::atomic<bool> gSignalled{false};
extern "C" void OnQuitSignal(int) { gSignalled = true; }
}  // namespace

void InstallQuitSignals() {
  std::signal(SIGINT, OnQuitSignal);
  std::signal(SIGTERM, OnQuitSignal);
}

bool QuitSignalled() { return gSignalled; }

Application* Application::Current() { return gCurrent; }

Application::Application(Options options, std::unique_ptr<Driver> driver)
    : options_(std::move(options)), driver_(driver ? std::move(driver) : MakeDriver(options_)) {
  gCurrent = this;
  world_ = std::make_unique<World>();
  PreferenceStore::SetCurrent(&store_);
  AssetLibrary::SetCurrent(&assets_);
}

Application::~Application() {
  Shutdown();
  world_.reset();
  driver_.reset();
  if (PreferenceStore* s = &store_; s) PreferenceStore::SetCurrent(nullptr);
  AssetLibrary::SetCurrent(nullptr);
  if (gCurrent == this) gCurrent = nullptr;
}

bool Application::Start() {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(options_.dataDir, ec);
  if (ec || !fs::is_directory(options_.dataDir)) {
    error_ = fmt::format("cannot use data folder {}: {}", options_.dataDir.string(),
                         ec ? ec.message() : "not a folder");
    return false;
  }
  Log::OpenFile(options_.dataDir / "gallop.log");

  std::uint64_t seed = options_.seed.value_or(
      std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
  Random::Seed(seed);
  Log::Info("Gallop starting: data folder {}, seed {}", options_.dataDir.string(), seed);

  store_.Open(options_.dataDir / "prefs.sqlite3");

  // Data assets: any fault in the content stops the start with the file and field.
  if (registerAssetTypes) registerAssetTypes(assets_);
  fs::path assetsDir = options_.assetsDir.empty() ? AssetLibrary::DefaultFolder() : options_.assetsDir;
  try {
    assets_.LoadFolder(assetsDir);
    assets_.ResolveAll();
  } catch (const AssetError& e) {
    error_ = fmt::format("bad data file: {}", e.what());
    return false;
  }
  assets_.EnableAll();

  if (registerScenes) registerScenes(world_->scenes());
  if (beforeFirstScene)
    if (std::string fault = beforeFirstScene(); !fault.empty()) {
      error_ = fault;
      return false;
    }
  std::string wanted = options_.scene.empty() ? firstScene : options_.scene;
  std::optional<int> index = world_->scenes().BuildIndexOf(wanted);
  if (!wanted.empty() && !index) {
    error_ = fmt::format("no such scene: {}", wanted);
    return false;
  }
  if (!driver_->Open()) {
    error_ = "cannot open a window (try --headless)";
    return false;
  }
  // Input before the UI that reads it; drawing and sound keep to their own hooks.
  world_->AddSystem<InputSystem>();
  world_->AddSystem<UISystem>();
  world_->AddSystem<AudioSystem>(driver_->isHeadless());
  auto& renderer = world_->AddSystem<RenderSystem>(driver_->window(), 1280, 720);
  if (!options_.screenshot.empty()) {
    std::int64_t frame = options_.screenshotFrame;
    if (frame < 0 && options_.frames) frame = *options_.frames - 1;
    renderer.RequestScreenshot(options_.screenshot, frame);
  }
  if (index) world_->scenes().LoadNow(*index);
  started_ = true;
  onStarted.Invoke();
  return true;
}

bool Application::Frame() {
  World& w = *world_;
  Clock& clock = w.clock();
  if (!driver_->PumpEvents() || QuitSignalled()) quit_ = true;
  if (quit_) return false;
  clock.BeginFrame(driver_->NextFrameTime());

  // Scene loading first, so a scene activated now takes part in the whole frame.
  w.scenes().Update();
  // Physics runs in fixed steps of game time; a frozen clock runs none.
  while (clock.BeginFixedStep()) {
    w.RunFixedStep();
    w.RunSystems(&System::OnFixedStep);
    clock.EndFixedStep();
  }
  // Input is read once, so every component sees the same pointer and keys this frame.
  w.RunSystems(&System::OnInput);
  // Started calls come before any per-frame call of the same component.
  w.RunStarts();
  w.RunFrame();
  // Routines and delayed calls see the state this frame's calls left.
  w.scheduler().RunDue();
  // Late calls follow everything that moves things, so cameras see final positions.
  w.RunLateFrame();
  // Draw, then wake the routines that wait for a drawn frame.
  w.RunSystems(&System::OnRender);
  driver_->Present();
  w.scheduler().RunEndOfFrame();
  // Destruction last: anything this frame may still expect a destroyed object to be there.
  w.FlushDestroyed();
  w.RunSystems(&System::OnFrameEnd);
  store_.CommitFrame();

  ++framesRun_;
  onFrameEnd.Invoke();
  if (options_.frames && framesRun_ >= *options_.frames) quit_ = true;
  return !quit_;
}

void Application::Shutdown() {
  if (shutDown_ || !world_) return;
  shutDown_ = true;
  onShutdown.Invoke();
  world_->Shutdown();  // disables and destroys every object, so components save as they go
  assets_.DisableAll();
  if (store_.IsOpen()) {
    store_.Save();
    store_.Close();
  }
  if (started_) Log::Info("Gallop stopped after {} frames", framesRun_);
  Log::CloseFile();
}

int Application::Run() {
  InstallQuitSignals();
  if (!Start()) {
    fmt::print(stderr, "gallop: {}\n", error_);
    Shutdown();
    return 2;
  }
  while (Frame()) {
  }
  Shutdown();
  return 0;
}

}  // namespace engine
