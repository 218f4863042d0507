/*
 * Appends draw items to a list in call order, which later code can read as back to front. Quads
 * are reduced to triangles, while text stays a single item with its rectangle and layout settings.
 */
#include "engine/ui/UIPaint.h"

namespace engine {

// Corners come in ScreenCorners order, starting bottom left and going by way of top left; another
// order would twist the image, as uvMin belongs to the first corner and uvMax to the third.
void UIPaint::Quad(const std::array<Vec2, 4>& c, Color color, TexturePtr texture, Vec2 uvMin, Vec2 uvMax) {
  UIVertex v[4] = {{c[0], {uvMin.x, uvMin.y}, color},
                   {c[1], {uvMin.x, uvMax.y}, color},
                   {c[2], {uvMax.x, uvMax.y}, color},
                   {c[3], {uvMax.x, uvMin.y}, color}};
  Triangles({v[0], v[1], v[2], v[0], v[2], v[3]}, std::move(texture));
}

void UIPaint::Triangles(std::vector<UIVertex> vertices, TexturePtr texture) {
  if (vertices.empty()) return;
  UIPaintItem item;
  item.kind = UIPaintItem::Kind::Triangles;
  item.vertices = std::move(vertices);
  item.texture = std::move(texture);
  items.push_back(std::move(item));
}

void UIPaint::Text(std::string text, int fontSize, Color color, const std::array<Vec2, 4>& corners,
                   TextAlign alignment, bool wrap) {
  // Invisible text adds no item.
  if (text.empty() || color.a <= 0.0f) return;
  UIPaintItem item;
  item.kind = UIPaintItem::Kind::Text;
  item.text = std::move(text);
  item.fontSize = fontSize;
  item.color = color;
  item.corners = corners;
  item.alignment = alignment;
  item.wrap = wrap;
  items.push_back(std::move(item));
}

}  // namespace engine
