/*
 * Lends render targets out by exact size: a request takes the first free match off the list or
 * makes a new one, and a release puts it back.
 */
#include "engine/render/RenderTargetPool.h"

#include <algorithm>

namespace engine {

RenderTargetPool& RenderTargetPool::Current() {
  World& w = World::Current();
  if (auto* pool = w.GetSystem<RenderTargetPool>()) return *pool;
  return w.AddSystem<RenderTargetPool>();
}

RenderTargetPtr RenderTargetPool::GetTemporary(int width, int height) {
  // Sizes as the target will clamp them, so an odd request still finds its pooled target.
  width = std::clamp(width, 1, 8192);
  height = std::clamp(height, 1, 8192);
  auto it = std::find_if(free_.begin(), free_.end(),
                         [&](const RenderTargetPtr& t) { return t->width() == width && t->height() == height; });
  if (it != free_.end()) {
    // Copied first, because the erase destroys the list's own pointer.
    RenderTargetPtr t = *it;
    free_.erase(it);
    return t;
  }
  ++created_;
  return std::make_shared<RenderTarget>(width, height);
}

void RenderTargetPool::ReleaseTemporary(const RenderTargetPtr& target) {
  // A target listed twice would be lent to two borrowers at once.
  if (!target || std::find(free_.begin(), free_.end(), target) != free_.end()) return;
  free_.push_back(target);
}

}  // namespace engine
