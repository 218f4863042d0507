#include "engine/ui/Canvas.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ScreenRect.h"

namespace engine {

float Canvas::scaleFactor() const {
  if (!scaleWithScreen || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
  // Two logarithms and a power, asked for every label every frame with the same screen and
  // settings: the last answer is kept.
  ScaleInputs now{Screen::width(), Screen::height(), std::bit_cast<std::uint32_t>(referenceResolution.x),
                  std::bit_cast<std::uint32_t>(referenceResolution.y), std::bit_cast<std::uint32_t>(matchWidthOrHeight)};
  if (scaledFor_ == now) return scale_;
  float lw = std::log2(float(Screen::width()) / referenceResolution.x);
  float lh = std::log2(float(Screen::height()) / referenceResolution.y);
  float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  scale_ = std::exp2(lw + (lh - lw) * m);
  scaledFor_ = now;
  return scale_;
}

Vec2 Canvas::canvasSize() const {
  float k = scaleFactor();
  return {float(Screen::width()) / k, float(Screen::height()) / k};
}

LiveSet<Canvas>& Canvas::live() {
  static LiveSet<Canvas> set;
  return set;
}

void Canvas::OnCreated() {
  if (!GetComponent<ScreenRect>()) sceneObject().AddComponent<ScreenRect>();
}

namespace {
template <class F>
void VisitGroups(const SceneObject& object, F&& f) {
  for (const SceneObject* o = &object; o; o = o->parent()) {
    bool stop = false;
    for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      f(*g);
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) return;
  }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const SceneObject& object) {
  float a = 1.0f;
  VisitGroups(object, [&](const CanvasGroup& g) { a *= std::clamp(g.alpha, 0.0f, 1.0f); });
  return a;
}

bool CanvasGroup::EffectiveInteractable(const SceneObject& object) {
  bool on = true;
  VisitGroups(object, [&](const CanvasGroup& g) { on = on && g.interactable; });
  return on;
}

bool CanvasGroupsAbove::Interactable(const SceneObject& object) {
  if (of_ != &object || listedIn_ != SceneObject::treeEpoch()) {
    groups_.clear();
    std::size_t level = 0;
    for (const SceneObject* o = &object; o; o = o->parent(), ++level)
      for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) groups_.push_back({g, level});
    of_ = &object;
    listedIn_ = SceneObject::treeEpoch();
  }
  // As VisitGroups: every enabled group up to the level of the first that ignores its parents.
  bool on = true, stop = false;
  for (std::size_t i = 0; i < groups_.size(); ++i) {
    const CanvasGroup& g = *groups_[i].group;
    if (g.enabled()) {
      on = on && g.interactable;
      stop = stop || g.ignoreParentGroups;
    }
    if (stop && (i + 1 == groups_.size() || groups_[i + 1].level != groups_[i].level)) break;
  }
  return on;
}

bool CanvasGroup::EffectiveBlocksInput(const SceneObject& object) {
  bool on = true;
  VisitGroups(object, [&](const CanvasGroup& g) { on = on && g.blocksInput; });
  return on;
}

}  // namespace engine
