#include "engine/render/UiFont.h"

#include <SDL_ttf.h>

namespace engine {

TTF_Font* OpenUiFont(int px) {
  const std::vector<char>& file = UiFontFile();
  if (file.empty()) return TTF_OpenFont(kUiFontPath, px);  // says why it cannot be opened
  SDL_RWops* rw = SDL_RWFromConstMem(file.data(), int(file.size()));
  return rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
}

}  // namespace engine
