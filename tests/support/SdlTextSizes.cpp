/*
 * Draws the text with SDL_ttf and returns the size of the picture, keeping one open font for each
 * pixel size; failure to start the library or open the font throws.
 */
#include "support/SdlTextSizes.h"

#include <SDL_ttf.h>

#include <map>
#include <stdexcept>

#include "engine/render/UiFontFile.h"

namespace testing_support {

std::optional<engine::TextBox> SdlTextSize(const std::string& text, int px, int wrapWidth) {
  // Our own hold on the library, and fonts kept open for the whole run of the tests.
  static std::map<int, TTF_Font*>& fonts = *[] {
    if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
    return new std::map<int, TTF_Font*>;
  }();
  // A new size gets a null entry here, and a failed open leaves it null, so the next call tries
  // again.
  TTF_Font*& font = fonts[px];
  if (!font) font = TTF_OpenFont(engine::kUiFontPath, px);
  if (!font) throw std::runtime_error(std::string("SDL_ttf cannot open the UI font: ") + TTF_GetError());
  SDL_Color white{255, 255, 255, 255};
  SDL_Surface* s = wrapWidth > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, Uint32(wrapWidth))
                                 : TTF_RenderUTF8_Blended(font, text.c_str(), white);
  if (!s) return std::nullopt;
  engine::TextBox box{s->w, s->h};
  SDL_FreeSurface(s);
  return box;
}

}  // namespace testing_support
