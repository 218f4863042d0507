#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {

Texture::Texture(int width, int height, Color fill)
    : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0) {
  bytes_.resize(std::size_t(width_) * std::size_t(height_) * 4);
  Fill(fill);
}

Texture::Texture(int width, int height, std::function<void(Texture&)> painter)
    : painter_(std::move(painter)), width_(width > 0 ? width : 0), height_(height > 0 ? height : 0) {}

void Texture::PaintIfPending() const {
  if (!painter_) return;
  auto painter = std::move(painter_);
  painter_ = nullptr;
  // Clear until painted (a picture made with its painter has no pixels before this).
  auto& bytes = const_cast<std::vector<std::uint8_t>&>(bytes_);
  bytes.resize(std::size_t(width_) * std::size_t(height_) * 4, 0);
  painter(const_cast<Texture&>(*this));  // the painter's own writes see no painter left
}

Color Texture::GetPixel(int x, int y) const {
  PaintIfPending();
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  const std::uint8_t* p = &bytes_[(std::size_t(y) * width_ + x) * 4];
  return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

std::uint32_t Texture::GetRGBA(int x, int y) const {
  PaintIfPending();
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const std::uint8_t* p = &bytes_[(std::size_t(y) * width_ + x) * 4];
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

void Texture::SetPixel(int x, int y, Color c) {
  PaintIfPending();
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = &bytes_[(std::size_t(y) * width_ + x) * 4];
  p[0] = c.R8();
  p[1] = c.G8();
  p[2] = c.B8();
  p[3] = c.A8();
  ++revision_;
}

void Texture::Fill(Color c) {
  PaintIfPending();
  const std::uint8_t px[4] = {c.R8(), c.G8(), c.B8(), c.A8()};
  for (std::size_t i = 0; i + 3 < bytes_.size(); i += 4) std::memcpy(&bytes_[i], px, 4);
  ++revision_;
}

bool Texture::SavePng(const std::filesystem::path& file, std::string* error) const {
  PaintIfPending();
  auto fail = [&](std::string why) {
    if (error) *error = "cannot write " + file.string() + ": " + why;
    return false;
  };
  if (empty()) return fail("the image is empty");
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(bytes_.data()), width_, height_, 32,
                                                      width_ * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return fail(SDL_GetError());
  int rc = IMG_SavePNG(s, file.string().c_str());
  SDL_FreeSurface(s);
  if (rc != 0) return fail(IMG_GetError());
  return true;
}

std::shared_ptr<Texture> Texture::LoadPng(const std::filesystem::path& file, std::string* error) {
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (!loaded) {
    if (error) *error = "cannot read " + file.string() + ": " + IMG_GetError();
    return nullptr;
  }
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!s) {
    if (error) *error = "cannot read " + file.string() + ": " + SDL_GetError();
    return nullptr;
  }
  auto t = std::make_shared<Texture>(s->w, s->h);
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y)
    std::memcpy(&t->bytes_[std::size_t(y) * s->w * 4], static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch,
                std::size_t(s->w) * 4);
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  t->Touch();
  return t;
}

}  // namespace engine
