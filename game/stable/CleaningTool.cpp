/*
 * Shows a tool's cursor while the tool is enabled, keeps it under the pointer and casts the
 * pointer's ray while the button is held. A derived tool supplies cursor() and calls
 * FollowAndCast(); a null cursor is skipped and the cast still works.
 */
#include "game/stable/CleaningTool.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ScreenRect.h"

namespace Game {

void PlaceAtScreenPoint(engine::ScreenRect& rect, engine::Vec2 screen) {
  engine::SceneObject* parentObject = rect.sceneObject().parent();
  auto* parent = parentObject ? parentObject->GetComponent<engine::ScreenRect>() : nullptr;
  engine::Vec2 local = screen;
  engine::UIRect area{{0.0f, 0.0f}, {0.0f, 0.0f}};
  if (parent) {
    if (!parent->ScreenToLocal(screen, local)) return;
    area = parent->rect();
  }
  rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};
  // With the anchors at the parent's minimum corner, the offset counts from there: local (0, 0) in
  // an area starting at (-400, -300) gives (400, 300).
  rect.anchoredPosition = local - area.min;
}

engine::Ray CleaningTool::ray() const {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return {};
  return camera->ScreenPointToRay(engine::Input::pointerPosition());
}

void CleaningTool::OnEnabled() {
  if (engine::ScreenRect* c = cursor()) c->sceneObject().SetActive(true);
}

void CleaningTool::OnDisabled() {
  if (engine::ScreenRect* c = cursor()) c->sceneObject().SetActive(false);
}

std::optional<engine::RaycastHit> CleaningTool::FollowAndCast() {
  if (engine::ScreenRect* c = cursor()) PlaceAtScreenPoint(*c, engine::Input::pointerPosition());
  if (!engine::Input::GetPointerButton(0)) return std::nullopt;
  if (!engine::Camera::main()) return std::nullopt;
  engine::Ray r = ray();
  auto found = engine::Physics::Raycast(r.origin, r.direction, kReach, layerMask);
  // A miss leaves the old hit in place, so only the returned value tells whether this frame hit.
  if (found) hit = *found;
  return found;
}

}  // namespace Game
