/*
 * Turns a press on a chore's collider into a finished chore: a rail jumps to its mended pose,
 * while litter joins a list that OnFrame flies to the basket and then destroys. Do marks the chore
 * done and counts it, and ClearFrom moves only litter that is still lying.
 */
#include "scenes/paddock/Pickups.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/stable/Clean.h"
#include "scenes/care/PointerRay.h"

namespace scenes::paddock {

void Pickups::Do(std::size_t index) {
  if (index >= chores.size() || chores[index].done) return;
  Chore& c = chores[index];
  // Set before the rest, so a repeated call for this chore returns above and it is counted once.
  c.done = true;
  engine::SceneObject* o = c.object.get();
  if (o)
    if (auto* collider = o->GetComponent<engine::Collider>()) collider->SetEnabled(false);
  if (o && c.mend) {
    o->SetPosition(c.mendedPosition);
    o->SetEulerAngles(c.mendedAngles);
  } else if (o) {
    flying_.emplace_back(o);
  }
  if (count) count->IncrementValue();
}

void Pickups::ClearFrom(engine::Vec3 center, float radius, engine::Vec2 areaMin, engine::Vec2 areaMax) {
  for (Chore& c : chores) {
    engine::SceneObject* o = c.object.get();
    if (!o || c.done || c.mend) continue;
    engine::Vec3 at = o->position();
    engine::Vec2 away{at.x - center.x, at.z - center.z};
    float d = glm::length(away);
    if (d >= radius) continue;
    // Straight out from the prop's middle; towards the paddock's middle when that side is the fence.
    away = d > 1e-3f ? away / d : engine::Vec2{1.0f, 0.0f};
    engine::Vec2 out{center.x + away.x * radius, center.z + away.y * radius};
    // With center x 6.5, radius 1.25 and litter at x 6.9 on the same z, out.x is 7.75; past an
    // areaMax.x of 7.5 it flips to 5.25.
    if (out.x < areaMin.x || out.x > areaMax.x || out.y < areaMin.y || out.y > areaMax.y)
      out = {center.x - away.x * radius, center.z - away.y * radius};
    // The flipped point can be outside as well, so the area wins over the full radius.
    out = glm::clamp(out, areaMin, areaMax);
    o->SetPosition({out.x, at.y, out.y});
  }
}

void Pickups::OnFrame() {
  if (engine::Input::GetPointerButtonDown(0))
    if (auto hit = care::PointerHit(layerMask); hit && hit->collider)
      for (std::size_t i = 0; i < chores.size(); ++i)
        if (!chores[i].done && chores[i].object.get() == &hit->collider->sceneObject()) Do(i);

  // Litter flies up and into the basket, shrinking as it goes.
  float step = flySpeed * engine::Time::deltaTime();
  engine::Vec3 goal = basket ? basket->position() + engine::Vec3{0, 0.6f, 0} : engine::Vec3{0, 5, 0};
  for (auto& ref : flying_) {
    engine::SceneObject* o = ref.get();
    if (!o) continue;
    engine::Vec3 to = goal - o->position();
    float d = glm::length(to);
    // A distance of zero ends here too, so the division by d below never meets it.
    if (d <= step) {
      engine::Destroy(*o);
      continue;
    }
    o->SetPosition(o->position() + to / d * step + engine::Vec3{0, step * 0.3f * std::min(d, 1.0f), 0});
    o->SetLocalScale(o->localScale() * (1.0f - 0.5f * engine::Time::deltaTime()));
  }
  // Done after the loop, because erasing inside it would invalidate the iteration.
  std::erase_if(flying_, [](const engine::Ref<engine::SceneObject>& r) { return !r || r->isBeingDestroyed(); });
}

}  // namespace scenes::paddock
