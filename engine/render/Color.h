#pragma once
// A colour with straight (not premultiplied) alpha, each channel 0..1.

#include <cstdint>

namespace engine {

class JsonNode;

struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }

  static Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255);
  // [r, g, b] or [r, g, b, a] in 0..1; throws AssetError naming the field otherwise.
  static Color FromJson(const JsonNode& node);

  Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  Color operator*(float k) const { return {r * k, g * k, b * k, a}; }  // shade, keeps alpha
  bool operator==(const Color&) const = default;

  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  std::uint8_t R8() const;
  std::uint8_t G8() const;
  std::uint8_t B8() const;
  std::uint8_t A8() const;
};

Color Lerp(const Color& a, const Color& b, float t);  // t clamped to 0..1

}  // namespace engine
