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
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class Canvas;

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
  // Everything one level's placement is worked out from, bit for bit: its own fields, its
  // object's turn and scale, its canvas's settings, the screen's size, and the parent's
  // placement by its number. The same inputs give the very same placement, so it is kept until
  // one of them changes; the fields are open to any writer, so they are compared, not hooked.
  struct Inputs {
    std::uint64_t parent = 0;              // the parent's placement number; 0 where none is read
    std::array<std::uint32_t, 20> bits{};  // the float and int inputs, as their bits
    bool operator==(const Inputs& o) const {
      // Word by word without a branch: cheaper than a library compare of so few bytes.
      std::uint32_t diff = std::uint32_t(parent ^ o.parent) | std::uint32_t((parent ^ o.parent) >> 32);
      for (std::size_t i = 0; i < bits.size(); ++i) diff |= bits[i] ^ o.bits[i];
      return diff == 0;
    }
  };
  static constexpr int kDeepest = 32;
  const Placement& Place() const;
  // This level against its parent's placement (null at the top of the tree), worked out again
  // only when an input changed. The screen's size is read once for the whole chain.
  struct ScreenSize {
    int width, height;
  };
  void Refresh(const Placement* parent, std::uint64_t parentNumber, ScreenSize screen) const;
  Inputs InputsNow(std::uint64_t parentNumber, ScreenSize screen) const;
  // The rect above this one and the canvas on this object, looked up again only when the tree
  // changed (an object moved, a component came or went).
  void Link() const;
  static bool ToLocal(const Mat4& toScreen, Vec2 screen, Vec2& local);

  mutable bool linked_ = false;
  mutable std::uint64_t linkedIn_ = 0;  // the tree epoch of the links below
  mutable const ScreenRect* parent_ = nullptr;
  mutable const Canvas* canvas_ = nullptr;
  mutable Inputs placedFrom_;
  mutable Placement placed_;
  mutable std::uint64_t placement_ = 0;   // the number of placed_, unique over every rect; 0: none yet
  mutable std::uint64_t cornersOf_ = 0;   // the placement the corners and bounds below are of
  mutable std::array<Vec2, 4> corners_{};
  mutable UIRect bounds_;
  static inline std::uint64_t placements_ = 0;  // numbers handed out so far
};

}  // namespace engine
