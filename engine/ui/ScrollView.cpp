#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/ScrollBar.h"

namespace engine {

Vec2 ScrollView::normalizedPosition() const {
  const ScrollBar* bar = horizontalScrollbar.get();
  return {bar ? bar->value() : position_, 0.0f};
}

void ScrollView::SetNormalizedPosition(float x) {
  x = std::isnan(x) ? 0.0f : std::clamp(x, 0.0f, 1.0f);
  if (ScrollBar* bar = horizontalScrollbar.get()) {
    bar->SetValue(x);
    return;
  }
  position_ = x;
}

float ScrollView::ScrollableScreenWidth() const {
  const ScreenRect* view = GetComponent<ScreenRect>();
  const ScreenRect* c = content.get();
  if (!view || !c) return 0.0f;
  return c->ScreenBounds().size().x - view->ScreenBounds().size().x;
}

void ScrollView::OnDrag(const PointerEvent& e) {
  float span = ScrollableScreenWidth();
  if (span <= 0.0f) return;
  // The content follows the pointer: dragging left shows more of the right.
  SetNormalizedPosition(normalizedPosition().x - e.delta.x / span);
  onValueChanged.Invoke(normalizedPosition());
}

void ScrollView::OnPointerUp(const PointerEvent& e) {
  if (e.dragging) onEndDrag.Invoke();
}

void ScrollView::OnLateFrame() {
  const ScreenRect* view = GetComponent<ScreenRect>();
  ScreenRect* c = content.get();
  if (!view || !c) return;
  // The content's offset is in the view's units: the span it can move, times the position.
  float spanUnits = c->size().x - view->size().x;
  c->anchoredPosition.x = -std::max(spanUnits, 0.0f) * normalizedPosition().x;
  if (!fadeOutside) return;
  UIRect shown = view->ScreenBounds();
  SceneObject& holder = c->sceneObject();
  for (std::size_t i = 0; i < holder.childCount(); ++i) {
    SceneObject& child = holder.child(i);
    const ScreenRect* r = child.GetComponent<ScreenRect>();
    if (!r) continue;
    UIRect b = r->ScreenBounds();
    float w = b.size().x;
    float inside = w > 0.0f ? std::clamp((std::min(b.max.x, shown.max.x) - std::max(b.min.x, shown.min.x)) / w, 0.0f, 1.0f)
                            : 1.0f;
    auto* group = child.GetComponent<CanvasGroup>();
    if (!group) group = &child.AddComponent<CanvasGroup>();
    // Gone by the time half of it is out, so nothing shows far past the view's edges.
    float shown01 = std::clamp((inside - 0.5f) / 0.5f, 0.0f, 1.0f);
    group->alpha = shown01 * shown01;
    group->interactable = group->blocksInput = inside > 0.98f;
  }
}

}  // namespace engine
