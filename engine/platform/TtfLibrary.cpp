#include "engine/platform/TtfLibrary.h"

#include "engine/platform/SdlLibrary.h"
#include "engine/platform/SharedLibrary.h"

namespace engine {

const TtfLibrary* TtfLibrary::Get(std::string& error) {
  return LoadOnce<TtfLibrary>(
      [](TtfLibrary& t) {
        std::string why;
        t.sdl = SdlLibrary::Get(why);
        if (!t.sdl) return why;
        SharedLibrary lib("SDL_ttf", {"libSDL2_ttf-2.0.so.0"});
        lib.Find(t.Init, "TTF_Init");
        lib.Find(t.Quit, "TTF_Quit");
        lib.Find(t.OpenFont, "TTF_OpenFont");
        lib.Find(t.OpenFontRW, "TTF_OpenFontRW");
        lib.Find(t.CloseFont, "TTF_CloseFont");
        lib.Find(t.SetFontWrappedAlign, "TTF_SetFontWrappedAlign");
        lib.Find(t.RenderUTF8_Blended, "TTF_RenderUTF8_Blended");
        lib.Find(t.RenderUTF8_Blended_Wrapped, "TTF_RenderUTF8_Blended_Wrapped");
        return lib.error();
      },
      error);
}

}  // namespace engine
