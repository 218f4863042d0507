#pragma once
// The application: opens the data folder, the preference store, the log file and the data
// assets, loads the first scene and runs the frame loop until the window closes, a signal
// arrives or --frames runs out; then shuts down so that everything is disabled and saved.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Driver.h"
#include "engine/app/LinkOpener.h"
#include "engine/app/Options.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/events/CallbackList.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"

namespace engine {

class Application {
 public:
  explicit Application(Options options, std::unique_ptr<Driver> driver = nullptr);
  ~Application();

  // Set by the game before Start.
  std::function<void(AssetLibrary&)> registerAssetTypes;
  std::function<void(SceneManager&)> registerScenes;
  std::string firstScene;  // used when the command line names none
  // Run after the data assets and scenes are ready, before the first scene loads; a non-empty
  // answer is the reason the start fails (exit code 2).
  std::function<std::string()> beforeFirstScene;

  bool Start();   // false with errorMessage() set: bad data, no window; exit code 2
  bool Frame();   // one frame in the order below; false once the run should end
  void Shutdown();
  int Run();      // Start, frames, Shutdown; the process exit code

  void RequestQuit() { quit_ = true; }
  const std::string& errorMessage() const { return error_; }
  const Options& options() const { return options_; }
  World& world() { return *world_; }
  AssetLibrary& assets() { return assets_; }
  PreferenceStore& store() { return store_; }
  LinkOpener& links() { return links_; }  // headless runs only log the links
  Driver& driver() { return *driver_; }
  std::int64_t framesRun() const { return framesRun_; }

  CallbackList<> onStarted;   // after the first scene is loaded
  CallbackList<> onFrameEnd;  // after each frame, before the next
  CallbackList<> onShutdown;  // before the scenes are torn down

  static Application* Current();

 private:
  Options options_;
  std::unique_ptr<Driver> driver_;
  std::unique_ptr<World> world_;
  AssetLibrary assets_;
  PreferenceStore store_;
  LinkOpener links_;
  std::string error_;
  std::int64_t framesRun_ = 0;
  bool started_ = false;
  bool quit_ = false;
  bool shutDown_ = false;
  int lockFd_ = -1;  // the data folder's lock, held for the whole run
  bool LockDataFolder();
  // Where the start's time went, said once the first frame is drawn.
  struct StartPhase {
    const char* name;
    double ms;
    double cpuMs;  // this thread's own
  };
  std::vector<StartPhase> startPhases_;
  std::chrono::steady_clock::time_point startBegan_, phaseBegan_;
  double phaseCpuBegan_ = 0.0;
  void EndPhase(const char* name);
};

void InstallQuitSignals();  // SIGINT, SIGTERM and SIGHUP end the loop cleanly
void CommitBeforeDying() noexcept;  // the last resort of a dying process: commit the store
bool QuitSignalled();

}  // namespace engine
