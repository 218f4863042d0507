#pragma once
// How frames reach the loop: the headless driver steps a fixed frame time and never sleeps; the
// window driver runs on the wall clock at about 60 frames a second and owns the SDL window (the
// render system draws into it and passes its SDL events to the input).

#include <memory>
#include <string>

#include "engine/app/GraphicsWarmUp.h"

struct SDL_Window;

namespace engine {

struct Options;
struct SdlLibrary;

class Driver {
 public:
  virtual ~Driver() = default;
  virtual bool Open() { return true; }
  virtual double NextFrameTime() = 0;  // real seconds since the last frame
  virtual bool PumpEvents() = 0;       // false once the player closed the window
  virtual void Present() {}            // the frame is drawn: show it, then pace
  virtual bool isHeadless() const = 0;
  virtual SDL_Window* window() const { return nullptr; }
  virtual void ShowError(const std::string& /*title*/, const std::string& /*message*/) {}  // a window's message box
};

class HeadlessDriver : public Driver {
 public:
  explicit HeadlessDriver(double frameTime) : frameTime_(frameTime) {}
  double NextFrameTime() override { return frameTime_; }
  bool PumpEvents() override { return true; }
  bool isHeadless() const override { return true; }

 private:
  double frameTime_;
};

class WindowDriver : public Driver {
 public:
  WindowDriver(int width, int height);
  ~WindowDriver() override;
  bool Open() override;
  double NextFrameTime() override;
  bool PumpEvents() override;
  void Present() override;
  bool isHeadless() const override { return false; }
  SDL_Window* window() const override { return window_; }
  void ShowError(const std::string& title, const std::string& message) override;

 private:
  int width_, height_;
  std::unique_ptr<GraphicsWarmUp> warmUp_;
  const SdlLibrary* sdl_ = nullptr;  // once Open has loaded it
  SDL_Window* window_ = nullptr;
  unsigned long long lastCounter_ = 0;
};

std::unique_ptr<Driver> MakeDriver(const Options& options);

}  // namespace engine
