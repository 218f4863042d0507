#pragma once
// An off-screen image a camera draws into. After the camera has drawn, the pixels can be read
// back into a texture or written as a PNG file.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace engine {

class RenderTarget {
 public:
  RenderTarget(int width, int height);
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }

  // The last frame drawn into the target (clear black until one is).
  const Texture& pixels() const { return pixels_; }
  Texture ReadPixels() const { return pixels_; }
  bool SavePng(const std::filesystem::path& file, std::string* error = nullptr) const {
    return pixels_.SavePng(file, error);
  }
  std::uint64_t framesDrawn() const { return framesDrawn_; }

 private:
  friend class RenderSystem;
  int width_, height_;
  Texture pixels_;
  std::uint64_t framesDrawn_ = 0;
};

using RenderTargetPtr = std::shared_ptr<RenderTarget>;

}  // namespace engine
