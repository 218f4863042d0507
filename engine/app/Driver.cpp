#include "engine/app/Driver.h"

#include <cstdlib>

#include "engine/app/DisplayGuard.h"
#include "engine/app/Options.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/SdlLibrary.h"

namespace engine {

WindowDriver::WindowDriver(int width, int height)
    : width_(width), height_(height), warmUp_(std::make_unique<GraphicsWarmUp>()) {}

namespace {

// The game reads no typed text, so X's input method needs no table of compose sequences;
// reading the locale's one costs several milliseconds of every start. While the window opens
// an empty one stands in, unless the player has chosen a table of their own; afterwards the
// environment is as it was, so programs the game starts (a browser for a link) get the usual.
class EmptyComposeTable {
 public:
  EmptyComposeTable() : set_(!std::getenv("XCOMPOSEFILE") && setenv("XCOMPOSEFILE", "/dev/null", 0) == 0) {}
  ~EmptyComposeTable() {
    if (set_) unsetenv("XCOMPOSEFILE");
  }

 private:
  bool set_;
};

}  // namespace

WindowDriver::~WindowDriver() {
  ForgetGuardedWindow();
  // A window destroyed or killed from outside is gone: taking it down again would only raise X
  // errors, and SDL puts Xlib's own handler back as it shuts down, which exits with 1 on them.
  if (!sdl_ || WindowDisplayLost()) return;
  if (window_) sdl_->DestroyWindow(window_);
  sdl_->QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool WindowDriver::Open() {
  std::string why;
  sdl_ = SdlLibrary::Get(why);
  if (!sdl_) {
    Log::Error("Cannot open a window: {}", why);
    return false;
  }
  EmptyComposeTable compose;
  if (sdl_->InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error("Cannot open a window: {}", sdl_->GetError());
    return false;
  }
  // Made for OpenGL at once, since the renderer draws with it where it can: a plain window would
  // be destroyed and made again when the renderer starts. Without OpenGL, a plain one.
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  window_ = sdl_->CreateWindow("Gallop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_, height_,
                             flags | SDL_WINDOW_OPENGL);
  if (!window_)
    window_ = sdl_->CreateWindow("Gallop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_, height_, flags);
  if (!window_) {
    Log::Error("Cannot open a window: {}", sdl_->GetError());
    return false;
  }
  GuardWindowDisplay(window_);
  lastCounter_ = sdl_->GetPerformanceCounter();
  return true;
}

double WindowDriver::NextFrameTime() {
  unsigned long long now = sdl_->GetPerformanceCounter();
  double dt = double(now - lastCounter_) / double(sdl_->GetPerformanceFrequency());
  lastCounter_ = now;
  return dt;
}

bool WindowDriver::PumpEvents() {
  SDL_Event e;
  bool open = true;
  int w = 0, h = 0;
  sdl_->GetWindowSize(window_, &w, &h);
  while (sdl_->PollEvent(&e)) {
    if (e.type == SDL_QUIT) open = false;
    FeedSdlEvent(&e, w, h);
  }
  // The window was killed or destroyed from outside: end the run as if it had been closed.
  return open && !WindowDisplayLost();
}

void WindowDriver::ShowError(const std::string& title, const std::string& message) {
  // Also when the start failed before the window opened (a bad data file): SDL shows a box without one.
  std::string why;
  const SdlLibrary* sdl = sdl_ ? sdl_ : SdlLibrary::Get(why);
  if (!sdl) {
    Log::Warning("Could not show a message box: {}", why);
    return;
  }
  if (sdl->ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), window_) != 0)
    Log::Warning("Could not show a message box: {}", sdl->GetError());
}

void WindowDriver::Present() {
  // The render system has drawn and shown the frame. Pace to about 60 frames a second when vsync does not.
  double spent = double(sdl_->GetPerformanceCounter() - lastCounter_) / double(sdl_->GetPerformanceFrequency());
  if (spent < 1.0 / 60.0) sdl_->Delay(Uint32((1.0 / 60.0 - spent) * 1000.0));
}

std::unique_ptr<Driver> MakeDriver(const Options& options) {
  if (options.headless) return std::make_unique<HeadlessDriver>(options.fixedDt);
  return std::make_unique<WindowDriver>(1280, 720);
}

}  // namespace engine
