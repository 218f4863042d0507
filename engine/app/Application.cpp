#include "engine/app/Application.h"

#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <cstring>
#include <exception>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/FaultBarrier.h"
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
  std::signal(SIGHUP, OnQuitSignal);  // the terminal that started us went away
}

void CommitBeforeDying() noexcept {
  static bool once = false;  // a fault while committing must not loop back here
  if (once) return;
  once = true;
  try {
    if (Application* app = Application::Current(); app && app->store().IsOpen()) {
      app->store().CommitFrame();
      Log::Error("Gallop stopped by a fatal error; progress up to now was saved");
    }
  } catch (...) {
  }
}

bool QuitSignalled() { return gSignalled; }

Application* Application::Current() { return gCurrent; }

Application::Application(Options options, std::unique_ptr<Driver> driver)
    : options_(std::move(options)), driver_(driver ? std::move(driver) : MakeDriver(options_)) {
  gCurrent = this;
  world_ = std::make_unique<World>();
  PreferenceStore::SetCurrent(&store_);
  AssetLibrary::SetCurrent(&assets_);
  if (options_.headless) links_.command.clear();
}

Application::~Application() {
  Shutdown();
  world_.reset();
  driver_.reset();
  if (PreferenceStore* s = &store_; s) PreferenceStore::SetCurrent(nullptr);
  AssetLibrary::SetCurrent(nullptr);
  if (gCurrent == this) gCurrent = nullptr;
}

namespace {
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}
}  // namespace

void Application::EndPhase(const char* name) {
  auto now = std::chrono::steady_clock::now();
  double cpu = ThreadCpuMs();
  startPhases_.push_back({name, std::chrono::duration<double, std::milli>(now - phaseBegan_).count(), cpu - phaseCpuBegan_});
  phaseBegan_ = now;
  phaseCpuBegan_ = cpu;
}

bool Application::Start() {
  namespace fs = std::filesystem;
  startBegan_ = phaseBegan_ = std::chrono::steady_clock::now();
  phaseCpuBegan_ = ThreadCpuMs();
  std::error_code ec;
  fs::create_directories(options_.dataDir, ec);
  if (ec || !fs::is_directory(options_.dataDir)) {
    error_ = fmt::format("cannot use data folder {}: {}", options_.dataDir.string(),
                         ec ? ec.message() : "not a folder");
    return false;
  }
  if (!Log::OpenFile(options_.dataDir / "gallop.log"))
    fmt::print(stderr, "gallop: cannot write the log file {} ({}); the log goes to the terminal only\n",
               (options_.dataDir / "gallop.log").string(), std::strerror(errno));

  std::uint64_t seed = options_.seed.value_or(
      std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
  Random::Seed(seed);
  Log::Info("Gallop starting: data folder {}, seed {}", options_.dataDir.string(), seed);

  // One game per data folder: a second copy would write over the first one's progress.
  if (!LockDataFolder()) return false;
  store_.Open(options_.dataDir / "prefs.sqlite3");
  EndPhase("store");

  // Data assets: any fault in the content stops the start with the file and field.
  if (registerAssetTypes) registerAssetTypes(assets_);
  fs::path assetsDir = options_.assetsDir.empty() ? AssetLibrary::DefaultFolder() : options_.assetsDir;
  try {
    assets_.LoadFolder(assetsDir);
    assets_.ResolveAll();
  } catch (const AssetError& e) {
    error_ = fmt::format("bad data file: {}", e.what());
    return false;
  } catch (const std::exception& e) {  // the folder's walk itself
    error_ = fmt::format("bad data file in {}: {}", assetsDir.string(), e.what());
    return false;
  }
  assets_.EnableAll();
  EndPhase("data");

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
  // Input before the UI that reads it; drawing and sound keep to their own hooks.
  world_->AddSystem<InputSystem>();
  world_->AddSystem<UISystem>();
  auto& audio = world_->AddSystem<AudioSystem>(driver_->isHeadless());
  // The screen's size is known before the window is there, so the first scene is built first:
  // meanwhile the graphics driver finishes loading on the window driver's helper thread.
  auto& renderer = world_->AddSystem<RenderSystem>(1280, 720);
  if (!options_.screenshot.empty()) {
    std::int64_t frame = options_.screenshotFrame;
    if (frame < 0 && options_.frames) frame = *options_.frames - 1;
    renderer.RequestScreenshot(options_.screenshot, frame);
  }
  if (index) world_->scenes().LoadNow(*index);
  onStarted.Invoke();
  EndPhase("scene");
  if (!driver_->Open()) {
    error_ = "cannot open a window (try --headless)";
    return false;
  }
  EndPhase("window");
  audio.StartOpeningDevice();  // on a thread of its own: the first frame does not wait for it
  if (SDL_Window* window = driver_->window()) renderer.AttachWindow(window);
  EndPhase("renderer");
  started_ = true;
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
  // What must follow the cameras' final places (screen-facing signs) comes after all of it.
  w.RunSystems(&System::OnLateFrameEnd);
  // Draw, then wake the routines that wait for a drawn frame.
  w.RunSystems(&System::OnRender);
  driver_->Present();
  w.scheduler().RunEndOfFrame();
  // Destruction last: anything this frame may still expect a destroyed object to be there.
  w.FlushDestroyed();
  w.RunSystems(&System::OnFrameEnd);
  store_.CommitFrame();

  ++framesRun_;
  if (framesRun_ == 1) {
    EndPhase("first frame");
    std::string phases;
    for (const StartPhase& p : startPhases_)
      phases += fmt::format("{}{} {:.1f}/{:.1f}", phases.empty() ? "" : ", ", p.name, p.ms, p.cpuMs);
    Log::Info("First frame {:.1f} ms after the start (wall/CPU ms: {})",
              std::chrono::duration<double, std::milli>(phaseBegan_ - startBegan_).count(), phases);
  }
  onFrameEnd.Invoke();
  if (options_.frames && framesRun_ >= *options_.frames) quit_ = true;
  return !quit_;
}

void Application::Shutdown() {
  if (shutDown_ || !world_) return;
  shutDown_ = true;
  // Each step is guarded, so nothing stops the store's last commit below.
  auto step = [](const char* what, auto&& run) {
    try {
      run();
    } catch (...) {
      Log::Error("Shutdown: {} failed ({})", what, CurrentExceptionText());
    }
  };
  step("the shutdown callbacks", [&] { onShutdown.Invoke(); });
  // Disables and destroys every object, so components save as they go.
  step("tearing the scenes down", [&] { world_->Shutdown(); });
  assets_.DisableAll();
  if (store_.IsOpen()) {
    store_.Save();
    store_.Close();
  }
  if (started_) Log::Info("Gallop stopped after {} frames", framesRun_);
  Log::CloseFile();
  if (lockFd_ >= 0) {
    ::close(lockFd_);  // the lock goes with it (and with the process, however it ends)
    lockFd_ = -1;
  }
}

bool Application::LockDataFolder() {
  std::filesystem::path file = options_.dataDir / "gallop.lock";
  lockFd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lockFd_ < 0) {  // a folder we cannot write: nothing is saved anyway, so nothing to guard
    Log::Warning("Cannot make the lock file {} ({}); another copy of the game would not be noticed",
                 file.string(), std::strerror(errno));
    return true;
  }
  if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
    char holder[32] = {};
    ssize_t n = ::pread(lockFd_, holder, sizeof holder - 1, 0);
    std::string pid = n > 0 ? std::string(holder, std::size_t(n)) : std::string();
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    error_ = fmt::format("the data folder {} is in use by another copy of the game{}; close it first",
                         options_.dataDir.string(), pid.empty() ? "" : " (process " + pid + ")");
    ::close(lockFd_);
    lockFd_ = -1;
    return false;
  }
  // Written over the last holder's number, and cut only when that one was longer: emptying the
  // file first waited for the disk's journal (milliseconds of the start on a busy disk).
  std::string pid = std::to_string(::getpid()) + "\n";
  struct stat held {};
  bool written = ::pwrite(lockFd_, pid.data(), pid.size(), 0) == ssize_t(pid.size()) && ::fstat(lockFd_, &held) == 0 &&
                 (held.st_size <= off_t(pid.size()) || ::ftruncate(lockFd_, off_t(pid.size())) == 0);
  if (!written) Log::Warning("Could not write the process number into {}", file.string());
  return true;
}

int Application::Run() {
  InstallQuitSignals();
  // Whatever ends the process from here, the store is committed first.
  static std::terminate_handler previous = std::set_terminate([] {
    CommitBeforeDying();
    if (previous) previous();
    std::abort();
  });
  bool started = false;
  try {
    started = Start();
    if (started)
      while (Frame()) {
      }
  } catch (...) {
    // Components are guarded one by one; this is a fault in the engine or a scene's builder.
    std::string what = CurrentExceptionText();
    Log::Error("Gallop stopped by an internal error: {}", what);
    fmt::print(stderr, "gallop: internal error: {}\n", what);
    Shutdown();
    return 1;
  }
  if (!started) {
    fmt::print(stderr, "gallop: {}\n", error_);
    driver_->ShowError("Gallop cannot start", error_);  // a player in a window sees it too
    Shutdown();
    return 2;
  }
  Shutdown();
  return 0;
}

}  // namespace engine
