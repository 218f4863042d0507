#pragma once
// One typeface at one pixel size, for measuring text without drawing it: the box a text takes
// exactly as the renderer's text library (SDL_ttf) lays it out, worked out on FreeType and
// HarfBuzz directly, so a run that draws nothing needs no window or drawing library.
//
// The rules, as that library keeps them: the face is set to a point size of px at 72 dpi and its
// glyphs hinted (normal hinting); a line is shaped by HarfBuzz with kerning, left to right, and
// its box holds every glyph's hinted box and the pen's end, at least the face's height tall from
// the line's top; wrapped text breaks after the last space, tab or newline that fits (a word
// wider than the line is broken where it stops fitting, at least one character a line), every
// line is a line skip below the one before, and the box is the wrap width wide unless the text
// fits on one line narrower than that.
//
// A face is used from one thread: its shaping buffer and glyph boxes are reused by every
// measurement.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>

struct FT_FaceRec_;
struct hb_font_t;
struct hb_buffer_t;

namespace engine {

struct FontLibraries;

struct TextBox {
  int w = 0, h = 0;
  bool operator==(const TextBox&) const = default;
};

class FontFace {
 public:
  // Null when FreeType cannot read the file at that size. `file` must outlive the face.
  static std::unique_ptr<FontFace> Open(std::span<const char> file, int px);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // The text up to its first NUL, on one line (wrapWidth <= 0) or wrapped; nullopt where the
  // renderer makes no picture of it at all: a text with no width.
  std::optional<TextBox> Measure(const std::string& text, int wrapWidth) const;


 private:
  struct GlyphBox {
    int left, top, width, rows;  // whole pixels from the pen, after hinting
  };
  struct Laid {
    TextBox box;
    int fitting = 0;  // characters that fit in the width asked for
  };

  FontFace(const FontLibraries& lib, FT_FaceRec_* face);
  // One line as the library lays it; with fitWidth > 0 also how many characters fit in it.
  Laid Lay(const char* text, int fitWidth) const;
  int Lines(const char* text, int wrapWidth) const;  // how many lines the text wraps into
  const GlyphBox& Glyph(unsigned index) const;

  const FontLibraries& lib_;  // FreeType and HarfBuzz, loaded with the first face
  FT_FaceRec_* face_;
  hb_font_t* shaper_;
  hb_buffer_t* buffer_;  // reused by every measurement
  int ascent_ = 0, height_ = 0, lineSkip_ = 0;
  mutable std::unordered_map<unsigned, GlyphBox> glyphs_;  // by glyph index, loaded once each
};

}  // namespace engine
