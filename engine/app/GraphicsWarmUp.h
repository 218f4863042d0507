#pragma once
// The first window of a run spends most of its start in the system's OpenGL driver: Mesa's
// drivers are one large library with LLVM behind it, and loading and relocating them costs
// tens of milliseconds before the first picture. A helper thread loads them while the store,
// the data files and the window open, so the renderer finds them already in memory; SDL and
// SDL_ttf, loaded at run time too, come first. It only loads libraries the window would load
// anyway; where they are not found it does nothing.

#include <thread>

namespace engine {

class GraphicsWarmUp {
 public:
  GraphicsWarmUp();   // starts loading
  ~GraphicsWarmUp();  // waits for it (a process must not end in the middle of loading)
  GraphicsWarmUp(const GraphicsWarmUp&) = delete;
  GraphicsWarmUp& operator=(const GraphicsWarmUp&) = delete;

 private:
  std::thread loader_;
};

}  // namespace engine
