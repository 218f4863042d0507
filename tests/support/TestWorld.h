#pragma once
// TestWorld: a headless application with a fixed frame time and a fresh temporary data folder.
// A test builds a small scene in scene(), steps frames and asserts.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace testing_support {

// A fresh folder under the system's temp folder, removed when this goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Collects every log line written while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  const std::vector<std::string>& lines() const { return lines_; }
  int Count(const std::string& text) const;  // lines containing text
  bool Contains(const std::string& text) const { return Count(text) > 0; }
  void Clear() { lines_.clear(); }

 private:
  int token_;
  std::vector<std::string> lines_;
};

class TestWorld : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  virtual engine::Options MakeOptions();  // override to change the run's options
  virtual void Configure(engine::Application& /*app*/) {}  // asset types, scenes, before Start

  engine::Application& app() { return *app_; }
  engine::World& world() { return app_->world(); }
  engine::Scene& scene() { return *scene_; }
  engine::SceneObject& Create(const std::string& name) { return scene_->CreateObject(name); }
  // The first T of the loaded scenes, inactive ones included; when there is none the case fails
  // there (the exception ends it, instead of going on with no T).
  template <class T>
  T& Find() {
    T* t = world().FindFirst<T>(true);
    if (!t) throw std::runtime_error(std::string("the scene has no ") + typeid(T).name());
    return *t;
  }

  void Step(int frames = 1);
  void StepSeconds(float seconds);  // as many frames as that takes at this run's fixed frame time
  // Steps until pred() holds or `seconds` of game time pass; true when it held.
  template <class Pred>
  bool StepUntil(Pred pred, float seconds) {
    for (int i = 0, n = int(seconds / FrameTime()) + 1; i < n; ++i) {
      if (pred()) return true;
      Step();
    }
    return pred();
  }
  void Restart();  // shut down and start again on the same data folder, as a new process would

  static constexpr double kFrameTime = 1.0 / 60.0;  // the default fixed frame time
  double FrameTime() const { return app_->options().fixedDt; }
  std::filesystem::path dataDir() const { return data_->path(); }
  std::filesystem::path assetsDir() const { return assets_->path(); }

 private:
  void Boot();

  std::unique_ptr<TempDir> data_;
  std::unique_ptr<TempDir> assets_;
  std::unique_ptr<engine::Application> app_;
  engine::Scene* scene_ = nullptr;
};

}  // namespace testing_support

using testing_support::LogCapture;
using testing_support::TempDir;
using testing_support::TestWorld;
