#pragma once
// Draws the world: every camera in depth order (sky, ground, then the mesh renderers' triangles
// projected on the CPU, sorted back to front, flat-shaded), then the screen UI on top. Windowed
// it draws into the window through SDL's GPU renderer when there is one, else the software one.
// Headless it draws nothing unless a screenshot or a render target asks, and then into an
// off-screen image (SDL's offscreen video driver or a plain software surface).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"

struct SDL_Window;

namespace engine {

struct RenderStats {
  int trianglesDrawn = 0;
  int trianglesCulled = 0;
  int renderersDrawn = 0;
  int shadowsDrawn = 0;
  int uiQuads = 0;
  int textRuns = 0;
};

class RenderSystem : public System {
 public:
  // Draws off screen at width x height until a window is attached.
  RenderSystem(int width, int height);
  // From now on frames are drawn into this window; false (and still off screen) when it cannot
  // be drawn into. Only the first window counts.
  bool AttachWindow(SDL_Window* window);
  ~RenderSystem() override;

  static RenderSystem* Current();  // the current world's, or null

  // Screenshots: write the screen frame drawn on frame number `frame` (counted from 0 by the
  // application; -1 means the next drawn frame). Headless, that frame is drawn off screen.
  void RequestScreenshot(std::filesystem::path file, std::int64_t frame = -1);
  bool screenshotPending() const { return !shotFile_.empty(); }
  const std::string& lastScreenshotError() const { return shotError_; }

  // Draw one camera into a render target now (photos, tests); false when drawing is impossible.
  bool Render(Camera& camera, RenderTarget& target);
  // Draw the whole frame (all cameras and the UI) into an off-screen image of the screen's size
  // and read it back.
  Texture CaptureFrame();

  // Whether frames are drawn every OnRender (windowed) or only on demand (headless).
  bool drawsEveryFrame() const { return window_ != nullptr; }
  const std::string& backendName() const { return backend_; }  // "opengl", "software", ...
  const RenderStats& stats() const { return stats_; }
  double meanDrawMilliseconds() const { return windowFramesDrawn_ ? drawSeconds_ * 1000.0 / double(windowFramesDrawn_) : 0.0; }
  bool shadowsEnabled = true;

  void OnRender() override;
  void OnShutdown() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  SDL_Window* window_ = nullptr;
  std::string backend_;
  std::filesystem::path shotFile_;
  std::int64_t shotFrame_ = -1;
  std::string shotError_;
  RenderStats stats_;
  std::int64_t framesRendered_ = 0;  // OnRender calls so far: the application's frame number
  double drawSeconds_ = 0.0;         // spent drawing window frames (not waiting to show them)
  std::int64_t windowFramesDrawn_ = 0;
  friend struct Impl;
};

}  // namespace engine
