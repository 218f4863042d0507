#include "engine/render/RenderSystem.h"

namespace engine {

struct RenderSystem::Impl {};

RenderSystem::RenderSystem(SDL_Window* window, int, int) : impl_(std::make_unique<Impl>()), window_(window) {}
RenderSystem::~RenderSystem() = default;

RenderSystem* RenderSystem::Current() {
  World* w = World::TryCurrent();
  return w ? w->GetSystem<RenderSystem>() : nullptr;
}

void RenderSystem::RequestScreenshot(std::filesystem::path file, std::int64_t frame) {
  shotFile_ = std::move(file);
  shotFrame_ = frame;
}

bool RenderSystem::Render(Camera&, RenderTarget&) { return false; }
Texture RenderSystem::CaptureFrame() { return Texture(Screen::width(), Screen::height()); }
void RenderSystem::OnRender() { ++framesRendered_; }
void RenderSystem::OnShutdown() {}

}  // namespace engine
