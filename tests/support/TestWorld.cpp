/*
 * Runs the game headless for tests on temporary folders, with a fixed frame time and seed. SetUp
 * makes the folders before Boot, because MakeOptions reads their paths; TearDown ends the
 * application before it removes them, and Restart replaces the application but keeps the folders.
 */
#include "support/TestWorld.h"

#include <atomic>
#include <cmath>
#include <unistd.h>

#include "engine/scene/Scene.h"
#include "game/ads/adInitialize.h"
#include "game/GameAssets.h"
#include "scenes/Scenes.h"

namespace testing_support {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  auto base = std::filesystem::temp_directory_path();
  // The process id keeps parallel test programs apart and the counter keeps folders within one
  // program apart; the loop steps over leftovers of an earlier process with the same id.
  do {
    path_ = base / ("gallop-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  } while (std::filesystem::exists(path_));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

LogCapture::LogCapture() {
  // The listener holds this, so the object must stay at its address until the destructor removes
  // the listener.
  token_ = engine::Log::AddListener(
      [this](engine::LogLevel, std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::~LogCapture() { engine::Log::RemoveListener(token_); }

int LogCapture::Count(const std::string& text) const {
  int n = 0;
  for (auto& l : lines_) n += l.find(text) != std::string::npos;
  return n;
}

engine::Options TestWorld::MakeOptions() {
  engine::Options o;
  o.headless = true;
  o.fixedDt = kFrameTime;
  o.seed = 12345;
  o.dataDir = data_->path();
  o.assetsDir = assets_->path();
  return o;
}

void TestWorld::SetUp() {
  engine::Log::SetEcho(false);
  data_ = std::make_unique<TempDir>();
  assets_ = std::make_unique<TempDir>();
  Boot();
}

void TestWorld::Boot() {
  // Each boot stands for a new run of the game, so the once-a-run set-up runs again: without
  // this a case that follows another in one process would start with no advert set-up.
  adInitialize::initializeOnce = true;
  app_ = std::make_unique<engine::Application>(MakeOptions());
  app_->registerAssetTypes = game::RegisterAssetTypes;
  app_->registerScenes = scenes::RegisterScenes;
  Configure(*app_);
  ASSERT_TRUE(app_->Start()) << app_->errorMessage();
  scene_ = &world().scenes().CreateScene("Test");
  world().scenes().SetActiveScene(*scene_);
}

void TestWorld::TearDown() {
  app_.reset();
  assets_.reset();
  data_.reset();
  engine::Log::SetEnabled(true);
  engine::Log::SetEcho(true);
}

void TestWorld::Step(int frames) {
  for (int i = 0; i < frames; ++i) app_->Frame();
}

// The small subtraction absorbs rounding: 0.1f times 60 is slightly above 6, and ceil alone would
// run 7 frames.
void TestWorld::StepSeconds(float seconds) { Step(int(std::ceil(seconds / FrameTime() - 1e-6))); }

void TestWorld::Restart() {
  app_.reset();
  Boot();
}

}  // namespace testing_support
