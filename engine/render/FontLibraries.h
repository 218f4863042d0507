#pragma once
// FreeType and HarfBuzz, loaded when text is first measured rather than with the program: a run
// that measures no text (a headless menu) maps neither, nor GLib and the rest HarfBuzz brings.
// Only their headers are compiled in, for their types.

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <string>

namespace engine {

// Every FreeType and HarfBuzz function the engine calls, by its name without "FT_" or "hb_": the
// table's members and the names looked up are both made from these lists.
#define GALLOP_FREETYPE_FUNCTIONS(X) \
  X(Init_FreeType)                   \
  X(New_Memory_Face)                 \
  X(Set_Char_Size)                   \
  X(Done_Face)                       \
  X(Load_Glyph)                      \
  X(MulFix)
#define GALLOP_HARFBUZZ_FUNCTIONS(X) \
  X(ft_font_create)                  \
  X(ft_font_set_load_flags)          \
  X(font_destroy)                    \
  X(buffer_create)                   \
  X(buffer_destroy)                  \
  X(buffer_clear_contents)           \
  X(buffer_set_direction)            \
  X(buffer_add_utf8)                 \
  X(buffer_get_glyph_infos)          \
  X(buffer_get_glyph_positions)      \
  X(shape)

struct FontLibraries {
#define GALLOP_FREETYPE_MEMBER(name) decltype(&::FT_##name) name = nullptr;
#define GALLOP_HARFBUZZ_MEMBER(name) decltype(&::hb_##name) name = nullptr;
  GALLOP_FREETYPE_FUNCTIONS(GALLOP_FREETYPE_MEMBER)
  GALLOP_HARFBUZZ_FUNCTIONS(GALLOP_HARFBUZZ_MEMBER)
#undef GALLOP_FREETYPE_MEMBER
#undef GALLOP_HARFBUZZ_MEMBER
  FT_Library freetype = nullptr;  // the process's one FreeType, never torn down: faces may live to the end

  // Both libraries, loaded on the first call (from any thread, once); null with the reason in
  // `error` when one of them cannot be used.
  static const FontLibraries* Get(std::string& error);
};

}  // namespace engine
