#include "engine/app/Driver.h"

#include <SDL.h>

#include "engine/app/Options.h"
#include "engine/core/Log.h"

namespace engine {

WindowDriver::WindowDriver(int width, int height) : width_(width), height_(height) {}

WindowDriver::~WindowDriver() {
  if (renderer_) SDL_DestroyRenderer(static_cast<SDL_Renderer*>(renderer_));
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool WindowDriver::Open() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error("Cannot open a window: {}", SDL_GetError());
    return false;
  }
  window_ = SDL_CreateWindow("Gallop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_, height_,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    Log::Error("Cannot open a window: {}", SDL_GetError());
    return false;
  }
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  lastCounter_ = SDL_GetPerformanceCounter();
  return true;
}

double WindowDriver::NextFrameTime() {
  unsigned long long now = SDL_GetPerformanceCounter();
  double dt = double(now - lastCounter_) / double(SDL_GetPerformanceFrequency());
  lastCounter_ = now;
  return dt;
}

bool WindowDriver::PumpEvents() {
  SDL_Event e;
  bool open = true;
  while (SDL_PollEvent(&e))
    if (e.type == SDL_QUIT) open = false;
  return open;
}

void WindowDriver::Present() {
  if (auto* r = static_cast<SDL_Renderer*>(renderer_)) {
    SDL_SetRenderDrawColor(r, 120, 170, 220, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
  }
  // Pace to about 60 frames a second when vsync does not.
  double spent = double(SDL_GetPerformanceCounter() - lastCounter_) / double(SDL_GetPerformanceFrequency());
  if (spent < 1.0 / 60.0) SDL_Delay(Uint32((1.0 / 60.0 - spent) * 1000.0));
}

std::unique_ptr<Driver> MakeDriver(const Options& options) {
  if (options.headless) return std::make_unique<HeadlessDriver>(options.fixedDt);
  return std::make_unique<WindowDriver>(1280, 720);
}

}  // namespace engine
