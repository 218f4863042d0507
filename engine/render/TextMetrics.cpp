#include "engine/render/TextMetrics.h"

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

#include "engine/render/FontFace.h"
#include "engine/render/UiFontFile.h"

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

struct Faces {
  std::map<int, std::unique_ptr<FontFace>> bySize;  // null where the face cannot be opened
  std::map<std::tuple<std::string, int, int>, Vec2> measured;  // by text, px and wrap width
  MeasureRecorder record;
  const FontFace* Get(int px) {
    auto [it, added] = bySize.try_emplace(px);
    if (added) it->second = FontFace::Open(UiFontFile(), px);
    return it->second.get();
  }
};

// Kept for the whole process and never torn down: faces stay open until the process ends.
Faces& TheFaces() {
  static Faces& faces = *new Faces;
  return faces;
}

}  // namespace

Vec2 MeasureText(const std::string& text, int px, int wrapWidth) {
  Faces& faces = TheFaces();
  if (faces.record) faces.record(text, px, wrapWidth);
  px = std::clamp(px, 4, 400);
  if (text.empty()) return {0.0f, 0.0f};
  auto key = std::make_tuple(text, px, wrapWidth);
  if (auto it = faces.measured.find(key); it != faces.measured.end()) return it->second;
  const FontFace* face = faces.Get(px);
  std::optional<TextBox> box = face ? face->Measure(text, wrapWidth) : std::nullopt;
  if (!box) return Estimate(text, px, wrapWidth);  // no font, or a text the renderer draws nothing of
  if (faces.measured.size() >= kMeasuredSizesKept) faces.measured.clear();
  return faces.measured[key] = Vec2{float(box->w), float(box->h)};
}

std::size_t MeasuredSizesHeld() { return TheFaces().measured.size(); }

void RecordMeasuring(MeasureRecorder record) { TheFaces().record = std::move(record); }

}  // namespace engine
