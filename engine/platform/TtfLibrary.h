#pragma once
// SDL_ttf, loaded when text is first drawn or measured rather than with the program (it needs
// SDL2 and FreeType behind it). Only its header is compiled in, for its types.

#include <SDL_ttf.h>

#include <string>

namespace engine {

struct SdlLibrary;

// Every SDL_ttf function the engine calls, by its name without "TTF_": the table's members and the
// names looked up are both made from this list.
#define GALLOP_TTF_FUNCTIONS(X) \
  X(Init)                       \
  X(Quit)                       \
  X(OpenFont)                   \
  X(OpenFontRW)                 \
  X(CloseFont)                  \
  X(SetFontWrappedAlign)        \
  X(RenderUTF8_Blended)         \
  X(RenderUTF8_Blended_Wrapped)

struct TtfLibrary {
  const SdlLibrary* sdl = nullptr;  // loaded first: SDL_ttf's errors are SDL's, its fonts read through SDL_RWops
#define GALLOP_TTF_MEMBER(name) decltype(&::TTF_##name) name = nullptr;
  GALLOP_TTF_FUNCTIONS(GALLOP_TTF_MEMBER)
#undef GALLOP_TTF_MEMBER

  // The library, loaded on the first call (from any thread, once); null with the reason in
  // `error` when it (or SDL2) cannot be used.
  static const TtfLibrary* Get(std::string& error);
};

}  // namespace engine
