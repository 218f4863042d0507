/*
 * Both functions send a ray from the main camera through the pointer; one asks the physics for a
 * hit, the other solves for a level plane and needs no collider.
 */
#include "scenes/care/PointerRay.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace scenes::care {

std::optional<engine::RaycastHit> PointerHit(std::uint32_t layerMask, float reach) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return std::nullopt;
  engine::Ray ray = camera->ScreenPointToRay(engine::Input::pointerPosition());
  return engine::Physics::Raycast(ray.origin, ray.direction, reach, layerMask);
}

std::optional<engine::Vec3> PointerOnGround(float y) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return std::nullopt;
  engine::Ray ray = camera->ScreenPointToRay(engine::Input::pointerPosition());
  // A level or rising ray is turned away here, which also keeps the division below from a divisor
  // near zero. From height 5 with direction y -0.5, ground 0 is met at t = (0 - 5) / -0.5 = 10.
  if (ray.direction.y > -1e-4f) return std::nullopt;
  float t = (y - ray.origin.y) / ray.direction.y;
  return ray.GetPoint(t);
}

}  // namespace scenes::care
