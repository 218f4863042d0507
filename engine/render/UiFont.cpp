/*
 * Opens the UI font over the bytes already in memory, or from its path when there are none.
 */
#include "engine/render/UiFont.h"

#include "engine/platform/SdlLibrary.h"
#include "engine/platform/TtfLibrary.h"

namespace engine {

TTF_Font* OpenUiFont(const TtfLibrary& ttf, int px) {
  std::span<const char> file = UiFontFile();
  if (file.empty()) return ttf.OpenFont(kUiFontPath, px);  // says why it cannot be opened
  SDL_RWops* rw = ttf.sdl->RWFromConstMem(file.data(), int(file.size()));
  // The 1 makes SDL_ttf close rw itself.
  return rw ? ttf.OpenFontRW(rw, 1, px) : nullptr;
}

}  // namespace engine
