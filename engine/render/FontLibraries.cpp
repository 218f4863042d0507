#include "engine/render/FontLibraries.h"

#include "engine/platform/SharedLibrary.h"

namespace engine {

const FontLibraries* FontLibraries::Get(std::string& error) {
  return LoadOnce<FontLibraries>(
      [](FontLibraries& t) -> std::string {
        SharedLibrary freetype("FreeType", {"libfreetype.so.6"});
        freetype.Find(t.Init_FreeType, "FT_Init_FreeType");
        freetype.Find(t.New_Memory_Face, "FT_New_Memory_Face");
        freetype.Find(t.Set_Char_Size, "FT_Set_Char_Size");
        freetype.Find(t.Done_Face, "FT_Done_Face");
        freetype.Find(t.Load_Glyph, "FT_Load_Glyph");
        freetype.Find(t.MulFix, "FT_MulFix");
        if (!freetype.ok()) return freetype.error();
        SharedLibrary harfbuzz("HarfBuzz", {"libharfbuzz.so.0"});
        harfbuzz.Find(t.ft_font_create, "hb_ft_font_create");
        harfbuzz.Find(t.ft_font_set_load_flags, "hb_ft_font_set_load_flags");
        harfbuzz.Find(t.font_destroy, "hb_font_destroy");
        harfbuzz.Find(t.buffer_create, "hb_buffer_create");
        harfbuzz.Find(t.buffer_destroy, "hb_buffer_destroy");
        harfbuzz.Find(t.buffer_clear_contents, "hb_buffer_clear_contents");
        harfbuzz.Find(t.buffer_set_direction, "hb_buffer_set_direction");
        harfbuzz.Find(t.buffer_add_utf8, "hb_buffer_add_utf8");
        harfbuzz.Find(t.buffer_get_glyph_infos, "hb_buffer_get_glyph_infos");
        harfbuzz.Find(t.buffer_get_glyph_positions, "hb_buffer_get_glyph_positions");
        harfbuzz.Find(t.shape, "hb_shape");
        if (!harfbuzz.ok()) return harfbuzz.error();
        if (t.Init_FreeType(&t.freetype) != 0) return "FreeType could not be started";
        return {};
      },
      error);
}

}  // namespace engine
