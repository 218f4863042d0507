/*
 * Finds what lies under the pointer, turns button state into enter, exit, down, drag, up and click
 * calls, and collects the draw list. Painting and hit testing share one ordered list of graphics:
 * painting walks it forwards and hit testing backwards, so what is drawn last is hit first. From
 * the graphic hit, the search climbs its ancestors for a target. Hover, last position and press
 * are kept per pointer id between calls.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/FaultBarrier.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Control.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScreenRect.h"

namespace engine {

UISystem* UISystem::Current() {
  World* w = World::TryCurrent();
  return w ? w->GetSystem<UISystem>() : nullptr;
}

std::vector<Graphic*> UISystem::GraphicsInDrawOrder() {
  std::vector<Graphic*> out;
  World* w = World::TryCurrent();
  if (!w) return out;
  std::vector<Canvas*> roots;
  for (Canvas* c : Canvas::live().items()) {
    // The search starts at the parent so that a canvas does not find itself. A nested canvas is no
    // root: the walk from its root reaches its graphics, and a second walk would list them twice.
    const SceneObject* p = c->sceneObject().parent();
    if (!p || !p->GetComponentInParent<Canvas>()) roots.push_back(c);
  }
  // Stable, so canvases with equal sortOrder keep their order from the live list and do not swap
  // between frames.
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  for (Canvas* c : roots)
    c->sceneObject().VisitSelfAndDescendants(false, [&](const SceneObject& o) {
      for (Graphic* g : o.GetComponents<Graphic>())
        if (g->isActiveAndEnabled()) out.push_back(g);
      return true;
    });
  return out;
}

Graphic* UISystem::GraphicAt(Vec2 screen) {
  auto all = GraphicsInDrawOrder();
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    Graphic* g = *it;
    if (!g->raycastTarget || !CanvasGroup::EffectiveBlocksInput(g->sceneObject())) continue;
    ScreenRect* r = g->rectTransform();
    if (r && r->ContainsScreenPoint(screen)) return g;
  }
  return nullptr;
}

namespace {
// Lets a label inside a button lead to the button. Disabled targets are passed over and the climb
// goes on.
PointerTarget* HandlerFor(const SceneObject& from) {
  for (const SceneObject* o = &from; o; o = o->parent())
    for (PointerTarget* t : o->GetComponents<PointerTarget>())
      if (t->isActiveAndEnabled()) return t;
  return nullptr;
}
}  // namespace

PointerTarget* UISystem::TargetAt(Vec2 screen) {
  Graphic* g = GraphicAt(screen);
  if (!g) return nullptr;
  PointerTarget* t = HandlerFor(g->sceneObject());
  // A target that refuses the pointer ends the search; neither its ancestors nor the graphics
  // behind it are tried.
  return t && t->acceptsPointer() ? t : nullptr;
}

bool UISystem::IsPointerOverUI(int pointerId) {
  // Asks for a graphic, not a target, so a plain panel that blocks input counts as UI as well.
  if (pointerId < 0) return GraphicAt(Input::pointerPosition()) != nullptr;
  for (const Touch& t : Input::touches())
    if (t.fingerId == pointerId) return GraphicAt(t.position) != nullptr;
  return false;
}

UIPaint UISystem::PaintAll() {
  UIPaint paint;
  for (Graphic* g : GraphicsInDrawOrder()) g->Paint(paint);
  return paint;
}

void UISystem::OnInput() {
  HandlePointer(-1, Input::GetPointerButtonDown(0), Input::GetPointerButtonUp(0), Input::GetPointerButton(0),
                Input::pointerPosition());
}

void UISystem::HandlePointer(int id, bool down, bool up, bool held, Vec2 pos) {
  PointerEvent e;
  e.pointerId = id;
  e.position = pos;
  Ref<PointerTarget>& hover = hover_[id];
  // A pointer that stays where it was over the same live target needs no new hit test: the walk
  // over every graphic of every canvas is only made when it moved or a button changed.
  auto tested = testedAt_.find(id);
  PointerTarget* hovered = hover.get();
  // Having no target counts as still too, so a pointer resting over nothing is not tested again. A
  // hovered target that gets disabled forces a new test.
  bool still = tested != testedAt_.end() && tested->second == pos && !down && !up &&
               (!hovered || (hovered->isActiveAndEnabled() && hovered->acceptsPointer()));
  Ref<PointerTarget> under = still ? hover : Ref<PointerTarget>(TargetAt(pos));
  testedAt_[id] = pos;

  if (hover != under) {
    if (PointerTarget* old = hover.get()) Guard(*old, "OnPointerExit", [&] { old->OnPointerExit(e); });
    // Stored between the two calls, so the old target hears its exit before the new one hears its
    // enter.
    hover = under;
    if (PointerTarget* now = under.get()) Guard(*now, "OnPointerEnter", [&] { now->OnPointerEnter(e); });
  }

  if (down) {
    // Drops a press whose release was never seen, even when the new press lands on nothing.
    presses_.erase(id);
    if (PointerTarget* t = under.get()) {
      e.pressPosition = pos;
      // The last position starts at the press position, so the delta below is 0 on this call and a
      // press alone does not start a drag.
      presses_[id] = Press{under, pos, pos, false};
      Guard(*t, "OnPointerDown", [&] { t->OnPointerDown(e); });
    }
  }
  auto it = presses_.find(id);
  if (it == presses_.end()) return;
  Press& p = it->second;
  e.pressPosition = p.pressPosition;
  e.delta = pos - p.last;
  if ((held || up) && e.delta != Vec2(0.0f)) {
    p.dragging = true;
    e.dragging = true;
    // Drags go to the target that was pressed, even after the pointer has left it.
    if (PointerTarget* t = p.target.get()) Guard(*t, "OnDrag", [&] { t->OnDrag(e); });
  }
  p.last = pos;
  if (up) {
    // Reports whether the press was ever a drag, not just whether the pointer moved on this call.
    e.dragging = p.dragging;
    // Copied out because erasing the entry ends the life of p.
    Ref<PointerTarget> target = p.target;
    presses_.erase(it);
    if (PointerTarget* t = target.get()) {
      Guard(*t, "OnPointerUp", [&] { t->OnPointerUp(e); });
      // A click needs the release to land on the pressed target. The hit test is repeated because
      // OnPointerUp may have changed the scene. An earlier drag does not rule the click out.
      if (target == TargetAt(pos) && target) Guard(*t, "OnPointerClick", [&] { t->OnPointerClick(e); });
    }
  } else if (!held) {
    presses_.erase(it);  // the button went up without us seeing it (focus lost)
  }
}

}  // namespace engine
