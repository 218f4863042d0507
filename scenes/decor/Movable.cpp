/*
 * Lets the player drag a prop over the ground. OnFrame is a small two-state machine: at rest it
 * waits for a press that hits its own collider and calls PickUp; while held it follows the
 * pointer, turns, and calls SetDown once the button is up. PickUp stores the ground height and the
 * grab offset that the later steps rely on.
 */
#include "scenes/decor/Movable.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UISystem.h"
#include "scenes/care/PointerRay.h"

namespace scenes::decor {

using engine::Input;
using engine::Key;
using engine::Vec3;

void Movable::PickUp() {
  if (held_) return;
  held_ = true;
  Vec3 at = sceneObject().position();
  groundY_ = at.y;
  std::optional<Vec3> pointer = care::PointerOnGround(groundY_);
  // Keeps the prop from jumping to the pointer: gripped at x 1.5 while standing at x 2, it stays
  // 0.5 ahead.
  grab_ = pointer ? at - *pointer : Vec3{0.0f};
  grab_.y = 0.0f;
  sceneObject().SetPosition({at.x, groundY_ + lift, at.z});
}

void Movable::SetDown() {
  if (!held_) return;
  // Cleared before the callbacks run, so a repeated call returns early and onPlaced runs once for
  // each pick-up.
  held_ = false;
  Vec3 at = sceneObject().position();
  sceneObject().SetPosition({at.x, groundY_, at.z});
  onPlaced.Invoke();
}

void Movable::MoveTo(Vec3 ground) {
  float x = std::clamp(ground.x, areaMin.x, areaMax.x);
  // The area is a Vec2, so its y bounds z.
  float z = std::clamp(ground.z, areaMin.y, areaMax.y);
  sceneObject().SetPosition({x, held_ ? groundY_ + lift : sceneObject().position().y, z});
}

void Movable::OnFrame() {
  if (!held_) {
    if (!Input::GetPointerButtonDown(0) || engine::UISystem::IsPointerOverUI()) return;
    std::optional<engine::RaycastHit> hit = care::PointerHit(engine::LayerMask::Of(layer));
    // Only a collider on this very object counts, not one on a child.
    if (!hit || !hit->collider || &hit->collider->sceneObject() != &sceneObject()) return;
    PickUp();
    return;
  }
  if (std::optional<Vec3> pointer = care::PointerOnGround(groundY_)) MoveTo(*pointer + grab_);
  float turn = Input::scrollDelta() * turnStep;
  if (Input::GetKeyDown(Key::Q)) turn -= turnStep;
  if (Input::GetKeyDown(Key::E)) turn += turnStep;
  if (turn != 0.0f) {
    Vec3 angles = sceneObject().eulerAngles();
    sceneObject().SetEulerAngles({angles.x, angles.y + turn, angles.z});
  }
  // Checked last, so the final movement still counts. A PickUp made from code also ends here
  // unless the button is down.
  if (!Input::GetPointerButton(0)) SetDown();
}

void Movable::OnDisabled() { SetDown(); }  // never left hanging in the air

Movable& MakeMovable(engine::SceneObject& o, Vec3 size, engine::Vec2 areaMin, engine::Vec2 areaMax, int layer) {
  o.SetLayer(layer);
  auto& box = o.AddComponent<engine::BoxCollider>();
  box.size = size;
  box.center = {0, size.y * 0.5f, 0};
  auto& movable = o.AddComponent<Movable>();
  movable.layer = layer;
  movable.areaMin = areaMin;
  movable.areaMax = areaMax;
  return movable;
}

}  // namespace scenes::decor
