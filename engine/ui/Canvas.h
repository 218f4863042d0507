#pragma once
// The root of a screen UI. It covers the screen and scales its contents with the window so a
// layout made for referenceResolution fits any size: the scale factor blends the width and the
// height ratios by matchWidthOrHeight (0 width, 1 height).

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/LiveSet.h"

namespace engine {

class Canvas : public Component {
 public:
  Vec2 referenceResolution{1280.0f, 720.0f};
  float matchWidthOrHeight = 0.5f;
  bool scaleWithScreen = true;  // false: one canvas unit is one pixel
  int sortOrder = 0;            // higher canvases draw on top and get the pointer first

  float scaleFactor() const;
  Vec2 canvasSize() const;  // the screen in canvas units

  void OnCreated() override;  // gives the object a screen rectangle if it has none
  void OnEnabled() override { live().Add(this); }
  void OnDisabled() override { live().Remove(this); }
  static LiveSet<Canvas>& live();  // every enabled canvas

 private:
  // The last scale worked out, with what it was worked out from, bit for bit: each canvas keeps
  // its own, so canvases of different settings asked in turn do not work each other's out again.
  struct ScaleInputs {
    int width = 0, height = 0;
    std::uint32_t referenceX = 0, referenceY = 0, match = 0;
    bool operator==(const ScaleInputs&) const = default;
  };
  mutable std::optional<ScaleInputs> scaledFor_;
  mutable float scale_ = 1.0f;
};

// Opacity and pointer blocking for a subtree of the UI. Groups nest: alphas multiply, and a group
// that is not interactable or does not block input switches that off for everything below.
class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksInput = true;       // false: the pointer passes through everything below
  bool ignoreParentGroups = false;

  // Combined values for an object, from every enabled group on it and its parents.
  static float EffectiveAlpha(const SceneObject& object);
  static bool EffectiveInteractable(const SceneObject& object);
  static bool EffectiveBlocksInput(const SceneObject& object);
};

// The groups on an object and its parents for one who asks every frame (a control's look): the
// list is made again only when the tree changed (a group added or going, a move in the tree);
// each group's settings are read afresh on every ask, so the answer is EffectiveInteractable's.
class CanvasGroupsAbove {
 public:
  bool Interactable(const SceneObject& object);

 private:
  const SceneObject* of_ = nullptr;
  std::uint64_t listedIn_ = ~std::uint64_t(0);
  std::vector<std::vector<const CanvasGroup*>> groups_;  // each object's, from `of_` up
};

}  // namespace engine
