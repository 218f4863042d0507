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
// Groups nest one object at a time from the object up: every enabled group on it counts, and the
// walk ends with the object holding the first group that ignores its parents' groups. Hands `f`
// the groups of one object that count; true when the walk ends there.
template <class Groups, class F>
bool VisitGroupsOfOneObject(const Groups& groups, F& f) {
  bool endsWalk = false;
  for (const CanvasGroup* g : groups) {
    if (!g->enabled()) continue;
    f(*g);
    endsWalk = endsWalk || g->ignoreParentGroups;
  }
  return endsWalk;
}

template <class F>
void VisitGroups(const SceneObject& object, F&& f) {
  for (const SceneObject* o = &object; o; o = o->parent())
    if (VisitGroupsOfOneObject(o->GetComponents<CanvasGroup>(), f)) return;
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
    // An object without groups is left out: it adds nothing and never ends the walk.
    for (const SceneObject* o = &object; o; o = o->parent()) {
      std::vector<CanvasGroup*> here = o->GetComponents<CanvasGroup>();
      if (!here.empty()) groups_.emplace_back(here.begin(), here.end());
    }
    of_ = &object;
    listedIn_ = SceneObject::treeEpoch();
  }
  bool on = true;
  auto count = [&](const CanvasGroup& g) { on = on && g.interactable; };
  for (const auto& ofOneObject : groups_)
    if (VisitGroupsOfOneObject(ofOneObject, count)) break;
  return on;
}

bool CanvasGroup::EffectiveBlocksInput(const SceneObject& object) {
  bool on = true;
  VisitGroups(object, [&](const CanvasGroup& g) { on = on && g.blocksInput; });
  return on;
}

}  // namespace engine
