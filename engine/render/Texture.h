#pragma once
// A picture held in memory as 8-bit RGBA pixels, row 0 at the top. Textures of materials and
// sprites, the read-back of render targets and the PNG files all pass through this.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

class Texture {
 public:
  Texture() = default;
  Texture(int width, int height, Color fill = Color::Clear());
  // A clear picture of that size that `painter` draws the first time its pixels are looked at;
  // until then it holds no pixel memory.
  Texture(int width, int height, std::function<void(Texture&)> painter);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }

  // Out-of-range reads give a clear colour and writes are ignored.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  std::uint32_t GetRGBA(int x, int y) const;  // 0xRRGGBBAA
  void Fill(Color c);

  // Raw bytes, R G B A per pixel, rows top to bottom.
  const std::vector<std::uint8_t>& bytes() const {
    PaintIfPending();
    return bytes_;
  }
  std::vector<std::uint8_t>& bytes() {
    PaintIfPending();
    return bytes_;
  }

  // A picture drawn by code the first time its pixels are looked at, not when it is made: a run
  // that never shows it (a headless one) never pays for drawing it.
  void SetPainter(std::function<void(Texture&)> painter) { painter_ = std::move(painter); }
  bool painted() const { return !painter_; }

  // Bumped by every change, so the renderer knows when its GPU copy is stale.
  std::uint64_t revision() const { return revision_; }
  void Touch() { ++revision_; }

  // PNG files. Save returns false and fills error on failure; Load returns null (and the
  // reason in error) for a missing or damaged file.
  bool SavePng(const std::filesystem::path& file, std::string* error = nullptr) const;
  static std::shared_ptr<Texture> LoadPng(const std::filesystem::path& file, std::string* error = nullptr);

 private:
  void PaintIfPending() const;
  mutable std::function<void(Texture&)> painter_;
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> bytes_;
  std::uint64_t revision_ = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
