/*
 * Fills the SDL_ttf function table once through LoadOnce, after making sure the SDL table is
 * there.
 */
#include "engine/platform/TtfLibrary.h"

#include "engine/platform/SdlLibrary.h"
#include "engine/platform/SharedLibrary.h"

namespace engine {

const TtfLibrary* TtfLibrary::Get(std::string& error) {
  return LoadOnce<TtfLibrary>(
      [](TtfLibrary& t) {
        std::string why;
        t.sdl = SdlLibrary::Get(why);
        // Handing back SDL's own reason makes LoadOnce report it, and SDL_ttf is not opened.
        if (!t.sdl) return why;
        SharedLibrary lib("SDL_ttf", {"libSDL2_ttf-2.0.so.0"});
#define GALLOP_TTF_FIND(name) lib.Find(t.name, "TTF_" #name);
        GALLOP_TTF_FUNCTIONS(GALLOP_TTF_FIND)
#undef GALLOP_TTF_FIND
        return lib.error();
      },
      error);
}

}  // namespace engine
