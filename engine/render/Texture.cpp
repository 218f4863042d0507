#include "engine/render/Texture.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

// PNG files go through libpng itself: a run without a window then loads no image library of the
// window's. The pixels read are what the window library's loader gave, converted to 8-bit RGBA:
// palette and grey expanded, 16-bit channels cut to their high byte, transparency kept as alpha,
// no gamma applied. Written files are 8-bit RGBA with libpng's default compression and filters.
struct PngProblem {
  char text[256] = "not a PNG file";
  std::jmp_buf jump;
};

// Far above any picture the game draws; a file claiming more is damaged or hostile, and reading it
// would ask for gigabytes.
constexpr png_uint_32 kLargestSide = 8192;

[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
  auto* problem = static_cast<PngProblem*>(png_get_error_ptr(png));
  std::snprintf(problem->text, sizeof problem->text, "%s", message);
  std::longjmp(problem->jump, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// libpng reports errors by a long jump back here, so nothing with a destructor is made between
// the jump's mark and the last libpng call; `pixels` is the caller's and only resized.
bool ReadPng(FILE* in, int& width, int& height, std::vector<std::uint8_t>& pixels, PngProblem& problem) {
  png_byte signature[8];
  if (std::fread(signature, 1, sizeof signature, in) != sizeof signature || png_sig_cmp(signature, 0, sizeof signature))
    return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &problem, OnPngError, OnPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    std::snprintf(problem.text, sizeof problem.text, "out of memory");
    return false;
  }
  png_bytep* volatile rows = nullptr;
  if (setjmp(problem.jump)) {
    png_destroy_read_struct(&png, &info, nullptr);
    delete[] rows;
    return false;
  }
  png_init_io(png, in);
  png_set_sig_bytes(png, sizeof signature);
  png_read_info(png, info);
  if (png_get_image_width(png, info) > kLargestSide || png_get_image_height(png, info) > kLargestSide) {
    char text[128];
    std::snprintf(text, sizeof text, "the picture is %u x %u pixels, more than the %u x %u read",
                  unsigned(png_get_image_width(png, info)), unsigned(png_get_image_height(png, info)),
                  unsigned(kLargestSide), unsigned(kLargestSide));
    png_error(png, text);
  }
  const png_byte kind = png_get_color_type(png, info);
  if (png_get_bit_depth(png, info) == 16) png_set_strip_16(png);
  if (kind == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (kind == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (kind == PNG_COLOR_TYPE_GRAY || kind == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);  // opaque where the file has no alpha
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  if (png_get_rowbytes(png, info) != std::size_t(w) * 4) png_error(png, "unexpected pixel layout");
  pixels.resize(std::size_t(w) * h * 4);
  rows = new png_bytep[h];
  for (png_uint_32 y = 0; y < h; ++y) rows[y] = pixels.data() + std::size_t(y) * w * 4;
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  delete[] rows;
  width = int(w);
  height = int(h);
  return true;
}

bool WritePng(FILE* out, int width, int height, const std::uint8_t* pixels, PngProblem& problem) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &problem, OnPngError, OnPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    std::snprintf(problem.text, sizeof problem.text, "out of memory");
    return false;
  }
  png_bytep* volatile rows = nullptr;
  if (setjmp(problem.jump)) {
    png_destroy_write_struct(&png, &info);
    delete[] rows;
    return false;
  }
  png_init_io(png, out);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  rows = new png_bytep[std::size_t(height)];
  for (int y = 0; y < height; ++y) rows[y] = const_cast<png_bytep>(pixels + std::size_t(y) * std::size_t(width) * 4);
  png_write_image(png, rows);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  delete[] rows;
  return true;
}

}  // namespace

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
  FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) return fail(std::strerror(errno));
  PngProblem problem;
  bool written = WritePng(out, width_, height_, bytes_.data(), problem);
  if (std::fclose(out) != 0 && written) {
    written = false;
    std::snprintf(problem.text, sizeof problem.text, "%s", std::strerror(errno));
  }
  if (!written) {
    std::remove(file.c_str());
    return fail(problem.text);
  }
  return true;
}

std::shared_ptr<Texture> Texture::LoadPng(const std::filesystem::path& file, std::string* error) {
  auto fail = [&](const char* why) -> std::shared_ptr<Texture> {
    if (error) *error = "cannot read " + file.string() + ": " + why;
    return nullptr;
  };
  FILE* in = std::fopen(file.c_str(), "rb");
  if (!in) return fail(std::strerror(errno));
  PngProblem problem;
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
  bool read = ReadPng(in, width, height, pixels, problem);
  std::fclose(in);
  if (!read) return fail(problem.text);
  auto t = std::make_shared<Texture>();
  t->width_ = width;
  t->height_ = height;
  t->bytes_ = std::move(pixels);
  t->Touch();
  return t;
}

}  // namespace engine
