#include "engine/render/UiFont.h"

#include <SDL_ttf.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace engine {

const char* const kUiFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

TTF_Font* OpenUiFont(int px) {
  // Kept for the whole process: fonts opened from it may stay open until the process ends.
  static const std::vector<char>& file = *[] {
    std::ifstream in(kUiFontPath, std::ios::binary);
    return new std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }();
  if (file.empty()) return TTF_OpenFont(kUiFontPath, px);  // says why it cannot be opened
  SDL_RWops* rw = SDL_RWFromConstMem(file.data(), int(file.size()));
  return rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
}

}  // namespace engine
