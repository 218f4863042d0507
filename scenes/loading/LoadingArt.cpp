/*
 * Paints a 640 by 360 landscape from a screen's sky, ground and accent colours. LoadingArt gives
 * the texture a callback that runs Paint, which settles each pixel by layering from back to front:
 * sky, sun, hills, dirt, rail, foreground. A later test that matches overwrites or blends over the
 * earlier colour, so the order of the tests is the depth order.
 */
#include "scenes/loading/LoadingArt.h"

#include <algorithm>
#include <cmath>

namespace scenes {
namespace {

using engine::Color;

constexpr int kWidth = 640;
constexpr int kHeight = 360;

// Clamping t lets callers pass ratios above 1: below the horizon v / horizon exceeds 1 and the sky
// just stays at skyLow.
Color Mix(Color a, Color b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

Color Scale(Color c, float f) { return {std::min(1.0f, c.r * f), std::min(1.0f, c.g * f), std::min(1.0f, c.b * f), 1.0f}; }

void Paint(engine::Texture& texture, const LoadingScreensSO::Screen& look, int index) {
  const float horizon = 0.58f;  // from the top
  const Color skyTop = Scale(look.sky, 0.7f);
  const Color skyLow = Mix(look.sky, Color::White(), 0.45f);
  const Color hillFar = Mix(look.ground, look.sky, 0.45f);
  const Color hillNear = Scale(look.ground, 1.1f);
  const Color dirt{0.62f, 0.47f, 0.3f, 1.0f};
  const Color rail{0.96f, 0.96f, 0.94f, 1.0f};
  // The sun stands at 0.2, 0.45 or 0.7 of the width for indices 0, 1 and 2, then starts over at 3.
  const float sunX = 0.2f + 0.25f * float(index % 3), sunY = 0.2f;
  const float phase = float(index) * 1.7f;
  for (int y = 0; y < kHeight; ++y) {
    float v = float(y) / float(kHeight);
    for (int x = 0; x < kWidth; ++x) {
      float u = float(x) / float(kWidth);
      Color c = Mix(skyTop, skyLow, v / horizon);
      // 1.78 is about 640 / 360, which keeps the sun round on the wide picture.
      float dx = (u - sunX) * 1.78f, dy = v - sunY;
      float sun = std::sqrt(dx * dx + dy * dy);
      if (sun < 0.07f) c = Mix(look.accent, Color::White(), 0.6f);
      else if (sun < 0.16f) c = Mix(c, Mix(look.accent, Color::White(), 0.6f), 0.35f * (0.16f - sun) / 0.09f);
      float far = horizon - 0.1f - 0.05f * std::sin(u * 7.0f + phase) - 0.03f * std::sin(u * 17.0f + phase * 2.0f);
      float near = horizon - 0.02f - 0.04f * std::sin(u * 4.0f + phase + 1.0f);
      if (v > far) c = Mix(hillFar, skyLow, 0.15f);
      if (v > near) c = Mix(hillNear, look.ground, (v - near) * 3.0f);
      // The track: a dirt band below the horizon, with a rail along its far edge.
      float trackTop = 0.72f, trackBottom = 0.9f;
      if (v > trackTop && v < trackBottom) c = Mix(dirt, Scale(dirt, 0.8f), (v - trackTop) / (trackBottom - trackTop));
      if (v > 0.7f && v < 0.707f) c = rail;
      // Posts are 4 pixels wide and start every 48 pixels, the first at the left edge.
      if (v > 0.655f && v < 0.72f && (x % 48) < 4) c = rail;
      if (v >= trackBottom) c = Scale(look.ground, 0.9f + 0.1f * std::sin(float(x) * 0.3f + float(y)));
      texture.SetPixel(x, y, c);
    }
  }
}

}  // namespace

// Drawn when first shown, so runs that never show it (headless ones) skip the drawing.
engine::SpritePtr LoadingArt(const LoadingScreensSO::Screen& look, int index) {
  // The callback captures look and index by value, since it can run after the caller's screen data
  // has gone.
  auto texture = std::make_shared<engine::Texture>(kWidth, kHeight, [look, index](engine::Texture& t) { Paint(t, look, index); });
  return std::make_shared<engine::Sprite>("LoadingArt", Color::White(), texture);
}

}  // namespace scenes
