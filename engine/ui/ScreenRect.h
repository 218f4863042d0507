#pragma once
// A screen rectangle: where a UI element sits relative to its parent rectangle. The anchors and
// pivot are fractions of the parent (0..1); the position is the pivot's offset from the anchors,
// in screen units. Rotation and scale are the scene object's own transform, so moving either
// moves the element.
//
// Canvas units: an object with a Canvas is the root rectangle and covers the whole screen; its
// units are screen pixels divided by the canvas's scale factor. Screen points have their origin
// at the bottom left with y up.

#include <array>

#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"

namespace engine {

struct UIRect {
  Vec2 min{0.0f};  // bottom left
  Vec2 max{0.0f};  // top right
  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class ScreenRect : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0.0f, 0.0f};
  Vec2 sizeDelta{100.0f, 100.0f};  // size beyond the anchors' span; the size itself when they meet

  Quat rotation() const { return sceneObject().localRotation(); }
  void SetRotation(Quat q) { sceneObject().SetLocalRotation(q); }
  Vec3 scale() const { return sceneObject().localScale(); }
  void SetScale(Vec3 s) { sceneObject().SetLocalScale(s); }

  // Stretch over the whole parent (anchors 0..1, no margins).
  void Stretch();

  // The rectangle in its own units with the pivot at the origin.
  UIRect rect() const;
  Vec2 size() const { return rect().size(); }
  // The four corners in screen pixels: bottom left, top left, top right, bottom right. They
  // follow every rotation and scale up the parent chain.
  std::array<Vec2, 4> ScreenCorners() const;
  UIRect ScreenBounds() const;  // the axis-aligned box around the corners
  bool ContainsScreenPoint(Vec2 screen) const;
  // Where a screen point falls in rect() units (pivot at origin); false if the rect is degenerate.
  bool ScreenToLocal(Vec2 screen, Vec2& local) const;

  // Own units to screen pixels: own rect point -> screen point.
  Mat4 localToScreen() const;
  UIRect parentRect() const;  // the parent's rect() in the parent's units (the screen's for a root)

 private:
  struct Placement {
    UIRect rect;          // rect()
    Mat4 toScreen{1.0f};  // localToScreen()
  };
  static constexpr int kDeepest = 32;
  Placement Place() const;
  static bool ToLocal(const Mat4& toScreen, Vec2 screen, Vec2& local);
};

}  // namespace engine
