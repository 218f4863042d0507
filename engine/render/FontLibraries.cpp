/*
 * Looks up the FreeType and HarfBuzz functions by name and fills the table with them, then starts
 * FreeType. A step that fails ends the loading and its reason is returned as text.
 */
#include "engine/render/FontLibraries.h"

#include "engine/platform/SharedLibrary.h"

namespace engine {

const FontLibraries* FontLibraries::Get(std::string& error) {
  return LoadOnce<FontLibraries>(
      [](FontLibraries& t) -> std::string {
        SharedLibrary freetype("FreeType", {"libfreetype.so.6"});
#define GALLOP_FREETYPE_FIND(name) freetype.Find(t.name, "FT_" #name);
        GALLOP_FREETYPE_FUNCTIONS(GALLOP_FREETYPE_FIND)
#undef GALLOP_FREETYPE_FIND
        if (!freetype.ok()) return freetype.error();
        SharedLibrary harfbuzz("HarfBuzz", {"libharfbuzz.so.0"});
#define GALLOP_HARFBUZZ_FIND(name) harfbuzz.Find(t.name, "hb_" #name);
        GALLOP_HARFBUZZ_FUNCTIONS(GALLOP_HARFBUZZ_FIND)
#undef GALLOP_HARFBUZZ_FIND
        if (!harfbuzz.ok()) return harfbuzz.error();
        // Comes after both lookups have passed, since it calls through the table itself.
        if (t.Init_FreeType(&t.freetype) != 0) return "FreeType could not be started";
        return {};
      },
      error);
}

}  // namespace engine
