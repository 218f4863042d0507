#pragma once
// A screen rectangle: where a UI element sits relative to its parent rectangle. The anchors and
// pivot are fractions of the parent (0..1); the position is the pivot's offset from the anchors,
// in screen units. Rotation and scale are the scene object's own transform, so moving either
// moves the element.

#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"

namespace engine {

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
};

}  // namespace engine
