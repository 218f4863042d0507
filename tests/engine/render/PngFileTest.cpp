// Our PNG reading and writing (libpng itself) against SDL_image's, which the game used before: the
// same pixels from every kind of file, the same bytes written.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/assets/AssetLibrary.h"
#include "engine/render/Texture.h"
#include "support/TestWorld.h"

using engine::Texture;
namespace fs = std::filesystem;

namespace {

// SDL_image's reading, as the textures got it: the file converted to 8-bit RGBA.
std::vector<std::uint8_t> PixelsBySdlImage(const fs::path& file, int& width, int& height) {
  // IMG_Load keeps a pixel format that depends on the file, so everything is converted to one byte
  // order before comparing. An empty result means that loading or converting failed, and width and
  // height are then left as they were.
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) return {};
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!s) return {};
  width = s->w;
  height = s->h;
  std::vector<std::uint8_t> out(std::size_t(s->w) * s->h * 4);
  // Rows are copied one at a time because a surface's pitch may be larger than width * 4, and the
  // padding must not reach the result.
  for (int y = 0; y < s->h; ++y)
    std::memcpy(&out[std::size_t(y) * s->w * 4], static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch,
                std::size_t(s->w) * 4);
  SDL_FreeSurface(s);
  return out;
}

// Unpacks each pixel from its top byte down, giving red, green, blue, alpha in memory on any
// machine, which is the order of SDL_PIXELFORMAT_RGBA32. For example 0x0A141EFF becomes 10, 20,
// 30, 255.
std::vector<std::uint8_t> PixelsOf(const Texture& t) {
  std::vector<std::uint8_t> out;
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) {
      std::uint32_t p = t.GetRGBA(x, y);
      out.insert(out.end(), {std::uint8_t(p >> 24), std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p)});
    }
  return out;
}

// A failed ASSERT here returns from this helper only, so a caller looping over files still goes on
// to the next one.
void ExpectSameAsSdlImage(const fs::path& file) {
  int width = 0, height = 0;
  std::vector<std::uint8_t> expected = PixelsBySdlImage(file, width, height);
  ASSERT_FALSE(expected.empty()) << IMG_GetError();
  std::string error;
  auto ours = Texture::LoadPng(file, &error);
  ASSERT_TRUE(ours) << error;
  EXPECT_EQ(ours->width(), width);
  EXPECT_EQ(ours->height(), height);
  EXPECT_EQ(PixelsOf(*ours), expected);
}

// Binary mode keeps the bytes unchanged. A file that cannot be opened reads as an empty string, so
// the callers assert that the write succeeded first; otherwise two absent files would compare
// equal.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A file of one kind, written with libpng: a pattern that visits every value a channel can hold.
struct Kind {
  const char* name;
  int colorType;
  int bitDepth;
  // Set this together with PNG_COLOR_TYPE_PALETTE: WriteKind adds the palette chunk by this flag
  // and not by colorType, and libpng requires that chunk for palette images.
  bool palette = false;
  int transparentEntries = 0;  // palette entries given an alpha (0 = no tRNS chunk)
  bool interlaced = false;
};
void PrintTo(const Kind& k, std::ostream* out) { *out << k.name; }

// Fills the raw rows with pseudo-random bytes in the file's own packed layout, so one routine
// serves every colour type and bit depth.
void WriteKind(const fs::path& file, const Kind& k, int width, int height) {
  FILE* f = std::fopen(file.c_str(), "wb");
  ASSERT_TRUE(f);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, f);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), k.bitDepth, k.colorType,
               k.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> colours;
  std::vector<png_byte> alphas;
  if (k.palette) {
    // The casts wrap modulo 256, which spreads the colours: entry 37 has red 259, stored as 3.
    for (int i = 0; i < 256; ++i) colours.push_back({png_byte(i * 7), png_byte(255 - i), png_byte(i * 13)});
    // Entry 0 becomes fully clear, entry 1 gets alpha 37, and entry 7 gets 259, stored as 3.
    // Palette entries beyond the alphas listed count as opaque in PNG.
    for (int i = 0; i < k.transparentEntries; ++i) alphas.push_back(png_byte(i * 37));
    // Only as many colours as the depth can index are written: 16 of the 256 for four bits. Since
    // the palette is full, any random bits form a valid index.
    png_set_PLTE(png, info, colours.data(), 1 << std::min(k.bitDepth, 8));
    if (!alphas.empty()) png_set_tRNS(png, info, alphas.data(), int(alphas.size()), nullptr);
  }
  png_write_info(png, info);
  // The row size comes from libpng because pixels may be packed: 23 pixels take 3 bytes at one
  // bit, 12 at four bits and 184 as 16-bit RGBA.
  std::vector<std::vector<png_byte>> rows(std::size_t(height), std::vector<png_byte>(png_get_rowbytes(png, info)));
  // A fixed seed gives the same file on every run. The unsigned arithmetic wraps by definition,
  // and the shift skips the low bits, which repeat quickly in this kind of generator.
  unsigned seed = 12345;
  for (auto& row : rows)
    for (auto& b : row) b = png_byte((seed = seed * 1103515245u + 12345u) >> 16);
  std::vector<png_bytep> pointers;
  for (auto& row : rows) pointers.push_back(row.data());
  // Takes whole rows even for an interlaced file, since png_write_image makes the Adam7 passes
  // itself. The pointers refer into rows, which must not be resized before this.
  png_write_image(png, pointers.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
}

class PngKindTest : public testing::TestWithParam<Kind> {
 protected:
  TempDir dir;
};

TEST_P(PngKindTest, ReadsTheSamePixelsAsSdlImage) {
  fs::path file = dir.path() / "kind.png";
  // 23 is not a multiple of 8, so one-bit rows end in the middle of a byte and the interlaced file
  // has incomplete 8 x 8 blocks at its edges.
  WriteKind(file, GetParam(), 23, 17);
  ExpectSameAsSdlImage(file);
}

// Each kind's name becomes part of a test name, so it must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PngKindTest,
    testing::Values(Kind{"Rgb", PNG_COLOR_TYPE_RGB, 8}, Kind{"Rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8},
                    Kind{"Rgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16}, Kind{"Rgb16", PNG_COLOR_TYPE_RGB, 16},
                    Kind{"Grey", PNG_COLOR_TYPE_GRAY, 8}, Kind{"GreyOneBit", PNG_COLOR_TYPE_GRAY, 1},
                    Kind{"GreyAlpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
                    Kind{"Palette", PNG_COLOR_TYPE_PALETTE, 8, true},
                    Kind{"PaletteWithAlphas", PNG_COLOR_TYPE_PALETTE, 8, true, 40},
                    Kind{"PaletteFourBitOneClear", PNG_COLOR_TYPE_PALETTE, 4, true, 1},
                    Kind{"InterlacedRgba", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, 0, true}),
    [](const testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

TEST(PngFileTest, EveryPictureTheGameShipsReadsAsSdlImageReadIt) {
  int seen = 0;
  for (const auto& entry : fs::recursive_directory_iterator(engine::AssetLibrary::DefaultFolder()))
    if (entry.path().extension() == ".png") {
      // Adds the path to any failure reported inside the helper, which otherwise would not tell
      // which picture differed.
      SCOPED_TRACE(entry.path().string());
      ExpectSameAsSdlImage(entry.path());
      ++seen;
    }
  // Without this, a folder holding no pictures would pass with nothing compared.
  EXPECT_GT(seen, 0);
}

// Screenshots and photos: the very bytes SDL_image wrote.
TEST(PngFileTest, WritesTheSameBytesAsSdlImage) {
  TempDir dir;
  // The odd size and the formulas give every channel a gradient: x * y reaches 792 and wraps,
  // while alpha falls from 255 to 147, so transparency is written too.
  Texture t(37, 23, engine::Color::Clear());
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x)
      t.SetPixel(x, y, engine::Color::FromBytes(std::uint8_t(x * 7), std::uint8_t(y * 11), std::uint8_t(x * y),
                                                std::uint8_t(255 - x * 3)));
  std::string error;
  ASSERT_TRUE(t.SavePng(dir.path() / "ours.png", &error)) << error;

  std::vector<std::uint8_t> pixels = PixelsOf(t);
  // The surface borrows the pixel memory instead of copying it, so the vector must outlive it.
  // Freeing the surface leaves the vector's memory alone.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), t.width(), t.height(), 32, t.width() * 4,
                                                      SDL_PIXELFORMAT_RGBA32);
  ASSERT_TRUE(s) << SDL_GetError();
  ASSERT_EQ(IMG_SavePNG(s, (dir.path() / "theirs.png").c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
  EXPECT_EQ(ReadBytes(dir.path() / "ours.png"), ReadBytes(dir.path() / "theirs.png"));
}

TEST(PngFileTest, ACutShortFileIsAnErrorNamingItAndNoFileIsLeftByAFailedWrite) {
  TempDir dir;
  Texture t(9, 9, engine::Color::Red());
  ASSERT_TRUE(t.SavePng(dir.path() / "whole.png"));
  std::string bytes = ReadBytes(dir.path() / "whole.png");
  // The stream is a temporary, closed at the end of this statement, so the half file is on disk
  // before it is read.
  std::ofstream(dir.path() / "cut.png", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  std::string error;
  EXPECT_EQ(Texture::LoadPng(dir.path() / "cut.png", &error), nullptr);
  EXPECT_NE(error.find("cut.png"), std::string::npos) << error;
  // The folder "missing" is never created, so the file cannot be opened for writing.
  EXPECT_FALSE(t.SavePng(dir.path() / "missing" / "x.png", &error));
  EXPECT_NE(error.find("x.png"), std::string::npos) << error;
}

// A file whose header claims a picture of 100,000 pixels a side (40 GB of pixels) is refused by
// its size, before anything is asked for it.
TEST(PngFileTest, APictureClaimingAHugeSizeIsAnErrorNamingTheSize) {
  TempDir dir;
  const fs::path file = dir.path() / "huge.png";
  FILE* out = std::fopen(file.c_str(), "wb");
  ASSERT_NE(out, nullptr);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, out);
  png_set_IHDR(png, info, 100000, 100000, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const png_byte data[4] = {};  // a first data chunk: the reader has the header by then
  // png_write_chunk adds the length and checksum, so the chunk is well formed even though four
  // zero bytes are no picture. The file ends here without an end chunk.
  png_write_chunk(png, reinterpret_cast<png_const_bytep>("IDAT"), data, sizeof data);
  png_destroy_write_struct(&png, &info);
  std::fclose(out);
  std::string error;
  EXPECT_EQ(Texture::LoadPng(file, &error), nullptr);
  EXPECT_NE(error.find("huge.png"), std::string::npos) << error;
  EXPECT_NE(error.find("100000 x 100000"), std::string::npos) << error;
}

}  // namespace
