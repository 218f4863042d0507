#pragma once
// SDL_ttf, loaded when text is first drawn or measured rather than with the program (it needs
// SDL2 and FreeType behind it). Only its header is compiled in, for its types.

#include <SDL_ttf.h>

#include <string>

namespace engine {

struct SdlLibrary;

struct TtfLibrary {
  const SdlLibrary* sdl = nullptr;  // loaded first: SDL_ttf's errors are SDL's, its fonts read through SDL_RWops
  decltype(&::TTF_Init) Init = nullptr;
  decltype(&::TTF_Quit) Quit = nullptr;
  decltype(&::TTF_OpenFont) OpenFont = nullptr;
  decltype(&::TTF_OpenFontRW) OpenFontRW = nullptr;
  decltype(&::TTF_CloseFont) CloseFont = nullptr;
  decltype(&::TTF_SetFontWrappedAlign) SetFontWrappedAlign = nullptr;
  decltype(&::TTF_RenderUTF8_Blended) RenderUTF8_Blended = nullptr;
  decltype(&::TTF_RenderUTF8_Blended_Wrapped) RenderUTF8_Blended_Wrapped = nullptr;

  // The library, loaded on the first call (from any thread, once); null with the reason in
  // `error` when it (or SDL2) cannot be used.
  static const TtfLibrary* Get(std::string& error);
};

}  // namespace engine
