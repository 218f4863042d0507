#include "engine/render/TextMetrics.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "engine/platform/SdlLibrary.h"
#include "engine/platform/TtfLibrary.h"
#include "engine/render/UiFont.h"

namespace engine {
namespace {

// Wider than the font's real average, so the fallback never promises a fit that is not there.
Vec2 Estimate(const std::string& text, int px, int wrapWidth) {
  float line = 0.0f, widest = 0.0f;
  int lines = 1;
  for (unsigned char c : text) {
    if (c == '\n') {
      widest = std::max(widest, line);
      line = 0.0f;
      ++lines;
      continue;
    }
    if ((c & 0xC0) == 0x80) continue;  // UTF-8 continuation byte
    line += float(px) * (c >= 'A' && c <= 'Z' ? 0.75f : 0.62f);
    if (wrapWidth > 0 && line > float(wrapWidth)) {
      ++lines;
      line = float(px) * 0.62f;
    }
  }
  widest = std::max(widest, line);
  if (wrapWidth > 0) widest = std::min(widest, float(wrapWidth));
  return {widest, float(lines) * float(px) * 1.2f};
}

struct Fonts {
  bool tried = false;
  bool ok = false;
  const TtfLibrary* ttf = nullptr;
  std::map<int, TTF_Font*> bySize;
  std::map<std::tuple<std::string, int, int>, Vec2> measured;
  TTF_Font* Get(int px) {
    if (!tried) {
      tried = true;
      std::string why;
      ttf = TtfLibrary::Get(why);
      ok = ttf && ttf->Init() == 0;  // our own hold on the library; the renderer's quit leaves it up
    }
    if (!ok) return nullptr;
    if (auto it = bySize.find(px); it != bySize.end()) return it->second;
    TTF_Font* f = OpenUiFont(*ttf, px);
    if (f) bySize[px] = f;
    return f;
  }
};

}  // namespace

Vec2 MeasureText(const std::string& text, int px, int wrapWidth) {
  // Kept for the whole process and never torn down: fonts stay open until the process ends.
  static Fonts& fonts = *new Fonts;
  px = std::clamp(px, 4, 400);
  if (text.empty()) return {0.0f, 0.0f};
  auto key = std::make_tuple(text, px, wrapWidth);
  if (auto it = fonts.measured.find(key); it != fonts.measured.end()) return it->second;
  TTF_Font* f = fonts.Get(px);
  if (!f) return Estimate(text, px, wrapWidth);
  SDL_Color white{255, 255, 255, 255};
  const TtfLibrary& ttf = *fonts.ttf;
  SDL_Surface* s = wrapWidth > 0 ? ttf.RenderUTF8_Blended_Wrapped(f, text.c_str(), white, Uint32(wrapWidth))
                                 : ttf.RenderUTF8_Blended(f, text.c_str(), white);
  if (!s) return Estimate(text, px, wrapWidth);
  Vec2 size{float(s->w), float(s->h)};
  ttf.sdl->FreeSurface(s);
  return fonts.measured[key] = size;
}

}  // namespace engine
