#include "engine/render/FontFace.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/FontLibraries.h"

namespace engine {
namespace {

constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL;  // hinted, as the drawn glyphs are

int Floor(FT_Pos v) { return int((v & -64) / 64); }  // 26.6 fixed point to whole pixels
int Ceil(FT_Pos v) { return int(((v + 63) & -64) / 64); }

const FontLibraries* Libraries() {
  std::string why;
  const FontLibraries* libraries = FontLibraries::Get(why);
  static bool told = false;
  if (!libraries && !told) {
    told = true;
    Log::Error("Text is measured by estimate: {}", why);
  }
  return libraries;
}

bool BreaksLine(char32_t c) { return c == '\n' || c == '\r'; }
bool IsBreak(char32_t c) { return c == ' ' || c == '\t' || BreaksLine(c); }
constexpr char32_t kByteOrderMark = 0xFEFF;  // not counted as a character when lines are broken
constexpr char32_t kUnknown = 0xFFFD;

// One character of UTF-8 as the library steps through it when it breaks lines: the lead byte
// says how many continuation bytes follow (up to five; overlong forms are taken as they read);
// a byte that does not continue ends the character early, as an unknown one, and starts the next.
char32_t NextCharacter(const char*& p, const char* end) {
  auto lead = static_cast<unsigned char>(*p++);
  int follow = 0;
  char32_t c = kUnknown;
  if (lead < 0x80) c = lead;
  else if (lead >= 0xC0 && lead < 0xE0) c = lead & 0x1F, follow = 1;
  else if (lead >= 0xE0 && lead < 0xF0) c = lead & 0x0F, follow = 2;
  else if (lead >= 0xF0 && lead < 0xF8) c = lead & 0x07, follow = 3;
  else if (lead >= 0xF8 && lead < 0xFC) c = lead & 0x03, follow = 4;
  else if (lead >= 0xFC && lead < 0xFE) c = lead & 0x01, follow = 5;
  for (; follow > 0 && p < end; --follow, ++p) {
    auto b = static_cast<unsigned char>(*p);
    if ((b & 0xC0) != 0x80) return kUnknown;
    c = (c << 6) | (b & 0x3F);
  }
  return follow > 0 ? kUnknown : c;
}

int CharacterCount(const char* text) {  // continuation bytes aside
  int n = 0;
  for (; *text; ++text)
    if ((static_cast<unsigned char>(*text) & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

std::unique_ptr<FontFace> FontFace::Open(std::span<const char> file, int px) {
  const FontLibraries* lib = Libraries();
  FT_Face face = nullptr;
  if (!lib || file.empty() ||
      lib->New_Memory_Face(lib->freetype, reinterpret_cast<const FT_Byte*>(file.data()), FT_Long(file.size()), 0,
                           &face) != 0)
    return nullptr;
  // A point size of px at 72 dpi: one point a pixel.
  if (!FT_IS_SCALABLE(face) || lib->Set_Char_Size(face, 0, FT_F26Dot6(px) * 64, 0, 0) != 0) {
    lib->Done_Face(face);
    return nullptr;
  }
  return std::unique_ptr<FontFace>(new FontFace(*lib, face));
}

FontFace::FontFace(const FontLibraries& lib, FT_Face face) : lib_(lib), face_(face) {
  FT_Fixed scale = face->size->metrics.y_scale;
  ascent_ = Ceil(lib.MulFix(face->ascender, scale));
  height_ = Ceil(lib.MulFix(face->ascender - face->descender, scale));
  lineSkip_ = Ceil(lib.MulFix(face->height, scale));
  shaper_ = lib.ft_font_create(face, nullptr);  // made after the size is set: it reads the size once
  lib.ft_font_set_load_flags(shaper_, kLoadFlags);
  buffer_ = lib.buffer_create();
}

FontFace::~FontFace() {
  lib_.buffer_destroy(buffer_);
  lib_.font_destroy(shaper_);
  lib_.Done_Face(face_);
}

const FontFace::GlyphBox& FontFace::Glyph(unsigned index) const {
  auto it = glyphs_.find(index);
  if (it != glyphs_.end()) return it->second;
  GlyphBox box{0, 0, 0, 0};
  if (lib_.Load_Glyph(face_, index, kLoadFlags) == 0) {
    const FT_Glyph_Metrics& m = face_->glyph->metrics;
    box = {Floor(m.horiBearingX), Ceil(m.horiBearingY), Ceil(m.width), Ceil(m.height)};
  }
  return glyphs_.emplace(index, box).first->second;
}

FontFace::Laid FontFace::Lay(const char* text, int fitWidth) const {
  lib_.buffer_clear_contents(buffer_);
  lib_.buffer_set_direction(buffer_, HB_DIRECTION_LTR);
  lib_.buffer_add_utf8(buffer_, text, -1, 0, -1);
  static const hb_feature_t kKerning{HB_TAG('k', 'e', 'r', 'n'), 1, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
  lib_.shape(shaper_, buffer_, &kKerning, 1);
  unsigned count = 0;
  const hb_glyph_info_t* glyphs = lib_.buffer_get_glyph_infos(buffer_, &count);
  const hb_glyph_position_t* places = lib_.buffer_get_glyph_positions(buffer_, &count);

  // The pen in 26.6 fixed point; the box in whole pixels from the line's top left.
  FT_Pos penX = 0, penY = 0;
  int minX = 0, maxX = 0, minY = 0, maxY = height_;
  Laid laid;
  unsigned fitted = 0;
  for (unsigned i = 0; i < count; ++i) {
    const GlyphBox& g = Glyph(glyphs[i].codepoint);
    int x = Floor(penX + places[i].x_offset) + g.left;
    int y = Floor(penY + FT_Pos(ascent_) * 64 - places[i].y_offset) - g.top;
    penX += places[i].x_advance;
    penY += places[i].y_advance;
    minX = std::min(minX, x);
    maxX = std::max(maxX, x + g.width);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y + g.rows);
    if (fitWidth > 0) {
      // A glyph that reaches the width exactly still fits, and ends the line.
      int width = std::max(maxX, Floor(penX)) - minX;
      if (width <= fitWidth) ++fitted;
      if (width >= fitWidth) break;
    }
  }
  maxX = std::max(maxX, Floor(penX));  // a line of spaces is as wide as its advance
  laid.box = {maxX - minX, maxY - minY};
  // The library counts glyphs, not characters, except that when all fit it counts characters.
  laid.fitting = fitted == count ? CharacterCount(text) : int(fitted);
  return laid;
}

int FontFace::Lines(const char* text, int wrapWidth) const {
  const char* end = text + std::strlen(text);
  int lines = 0;
  do {
    ++lines;
    int fit = std::max(1, Lay(text, wrapWidth).fitting);  // at least one character a line
    const char* afterBreak = nullptr;
    int counted = 0;
    while (text < end) {
      char32_t c = NextCharacter(text, end);
      if (c == kByteOrderMark) continue;
      ++counted;
      if (IsBreak(c)) {
        afterBreak = text;
        if (BreaksLine(c)) break;
      }
      if (counted == fit) break;
    }
    // Back to the last break in the line, if any, unless the text ended.
    if (afterBreak && text < end) text = afterBreak;
  } while (text < end);
  return lines;
}

std::optional<TextBox> FontFace::Measure(const std::string& text, int wrapWidth) const {
  const char* s = text.c_str();
  TextBox line = Lay(s, 0).box;
  if (line.w == 0) return std::nullopt;
  if (wrapWidth <= 0) return line;
  int lines = Lines(s, wrapWidth);
  // Every line is as tall as the whole text laid on one line, or the line skip if that is more.
  int rowHeight = std::max(line.h, lineSkip_);
  return TextBox{lines == 1 ? std::min(wrapWidth, line.w) : wrapWidth, rowHeight + lineSkip_ * (lines - 1)};
}

}  // namespace engine
