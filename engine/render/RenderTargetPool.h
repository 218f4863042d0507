#pragma once
// Temporary render targets: a photo or an effect borrows a target of a size and gives it back,
// so repeated use allocates no lasting targets. The pool belongs to the world and goes with it.

#include <cstddef>
#include <vector>

#include "engine/render/RenderTarget.h"
#include "engine/scene/World.h"

namespace engine {

class RenderTargetPool : public System {
 public:
  static RenderTargetPool& Current();  // the current world's, made on first use

  RenderTargetPtr GetTemporary(int width, int height);  // a free one of that size, else a new one
  void ReleaseTemporary(const RenderTargetPtr& target);  // back to the pool; null is ignored

  std::size_t freeCount() const { return free_.size(); }
  std::size_t createdCount() const { return created_; }  // targets made over the pool's life

  void OnShutdown() override { free_.clear(); }

 private:
  std::vector<RenderTargetPtr> free_;
  std::size_t created_ = 0;
};

}  // namespace engine
