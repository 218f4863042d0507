#pragma once
// The draw list screen UI components produce each frame, in screen pixels; the renderer turns it
// into SDL draw calls. Kept free of SDL so UI logic is testable without a window.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Texture.h"

namespace engine {

enum class TextAlign {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

struct UIVertex {
  Vec2 position;  // screen pixels, origin bottom left
  Vec2 uv;
  Color color;
};

struct UIPaintItem {
  enum class Kind { Triangles, Text } kind = Kind::Triangles;
  std::vector<UIVertex> vertices;  // Triangles: three per triangle
  TexturePtr texture;              // Triangles: optional
  // Text:
  std::string text;
  int fontSize = 24;               // pixels, already scaled by the canvas
  Color color;
  std::array<Vec2, 4> corners{};   // the label's rectangle (as ScreenRect::ScreenCorners)
  TextAlign alignment = TextAlign::MiddleCenter;
  bool wrap = true;
};

class UIPaint {
 public:
  void Quad(const std::array<Vec2, 4>& corners, Color color, TexturePtr texture = nullptr,
            Vec2 uvMin = {0, 0}, Vec2 uvMax = {1, 1});
  void Triangles(std::vector<UIVertex> vertices, TexturePtr texture = nullptr);
  void Text(std::string text, int fontSize, Color color, const std::array<Vec2, 4>& corners,
            TextAlign alignment, bool wrap = true);

  std::vector<UIPaintItem> items;
};

}  // namespace engine
