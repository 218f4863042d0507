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

struct FontLibraries {
  decltype(&::FT_Init_FreeType) Init_FreeType = nullptr;
  decltype(&::FT_New_Memory_Face) New_Memory_Face = nullptr;
  decltype(&::FT_Set_Char_Size) Set_Char_Size = nullptr;
  decltype(&::FT_Done_Face) Done_Face = nullptr;
  decltype(&::FT_Load_Glyph) Load_Glyph = nullptr;
  decltype(&::FT_MulFix) MulFix = nullptr;
  decltype(&::hb_ft_font_create) ft_font_create = nullptr;
  decltype(&::hb_ft_font_set_load_flags) ft_font_set_load_flags = nullptr;
  decltype(&::hb_font_destroy) font_destroy = nullptr;
  decltype(&::hb_buffer_create) buffer_create = nullptr;
  decltype(&::hb_buffer_destroy) buffer_destroy = nullptr;
  decltype(&::hb_buffer_clear_contents) buffer_clear_contents = nullptr;
  decltype(&::hb_buffer_set_direction) buffer_set_direction = nullptr;
  decltype(&::hb_buffer_add_utf8) buffer_add_utf8 = nullptr;
  decltype(&::hb_buffer_get_glyph_infos) buffer_get_glyph_infos = nullptr;
  decltype(&::hb_buffer_get_glyph_positions) buffer_get_glyph_positions = nullptr;
  decltype(&::hb_shape) shape = nullptr;
  FT_Library freetype = nullptr;  // the process's one FreeType, never torn down: faces may live to the end

  // Both libraries, loaded on the first call (from any thread, once); null with the reason in
  // `error` when one of them cannot be used.
  static const FontLibraries* Get(std::string& error);
};

}  // namespace engine
