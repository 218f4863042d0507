/*
 * Converts colours between floats, bytes and JSON, and blends them.
 */
#include "engine/render/Color.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Json.h"

namespace engine {
namespace {
std::uint8_t ToByte(float v) {
  if (!(v > 0.0f)) return 0;  // NaN too
  if (v >= 1.0f) return 255;
  // Rounds rather than truncates, so 0.5 gives 128 and values made by FromBytes return to the same
  // byte.
  return std::uint8_t(std::lround(v * 255.0f));
}
}  // namespace

Color Color::FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

Color Color::FromJson(const JsonNode& node) {
  if (!node.IsArray() || (node.size() != 3 && node.size() != 4))
    node.Fail("a colour is [r, g, b] or [r, g, b, a] with values 0..1");
  // Alpha starts at 1, so a three-value array is opaque.
  float v[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < node.size(); ++i) {
    v[i] = node[i].AsFloat();
    // Written as a negated range so that NaN fails as well.
    if (!(v[i] >= 0.0f && v[i] <= 1.0f)) node[i].Fail("colour values are 0..1");
  }
  return {v[0], v[1], v[2], v[3]};
}

std::uint8_t Color::R8() const { return ToByte(r); }
std::uint8_t Color::G8() const { return ToByte(g); }
std::uint8_t Color::B8() const { return ToByte(b); }
std::uint8_t Color::A8() const { return ToByte(a); }

Color Lerp(const Color& a, const Color& b, float t) {
  // Holds the blend between the two ends: t = 1.5 gives b.
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace engine
