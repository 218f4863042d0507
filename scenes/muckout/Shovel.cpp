/*
 * Turns pointer drags into mucking out: a press picks something up, it follows the pointer while
 * the button is held, and letting go settles where it lands. In the dirty phase the heap itself is
 * moved, while in the fresh phase each press on the bale makes a new forkful. Successful drops
 * raise the counters; the phase is only read here.
 */
#include "scenes/muckout/Shovel.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/stable/Clean.h"
#include "scenes/care/PointerRay.h"

namespace scenes::muckout {

namespace {
// Height is left out because the carried object hangs at carryHeight, above its targets.
float FlatDistance(engine::Vec3 a, engine::Vec3 b) { return glm::length(engine::Vec2{a.x - b.x, a.z - b.z}); }
}  // namespace

void Shovel::OnFrame() {
  using engine::Input;
  // New entries start as not done and earlier ones are kept; Drop indexes this list by patch, so
  // it must be sized first.
  patchesDone.resize(barePatches.size(), false);
  if (!carried_ && Input::GetPointerButtonDown(0))
    if (auto hit = care::PointerHit(layerMask); hit && hit->collider) {
      engine::SceneObject& struck = hit->collider->sceneObject();
      if (phase == Phase::Dirty) {
        for (auto& heap : dirtyHeaps)
          if (heap.get() == &struck) {
            carried_ = heap;
            home_ = struck.position();
          }
      } else if (bale.get() == &struck && forkful) {
        engine::SceneObject& fork = engine::World::Current().Instantiate(forkful, struck.position(), {1, 0, 0, 0});
        carried_ = fork;
        home_ = struck.position();
      }
    }
  if (engine::SceneObject* c = carried_.get()) {
    // Moved before the release is checked, so Drop judges the latest pointer position.
    if (auto at = care::PointerOnGround(carryHeight)) c->SetPosition(*at);
    if (!Input::GetPointerButton(0)) Drop();
  }
}

void Shovel::Drop() {
  engine::SceneObject* c = carried_.get();
  carried_ = nullptr;
  if (!c) return;
  engine::Vec3 at = c->position();
  if (phase == Phase::Dirty) {
    if (barrow && FlatDistance(at, barrow->position()) <= dropReach) {
      // Taken off the list before it is destroyed, so the list holds only heaps still to be moved.
      std::erase_if(dirtyHeaps, [c](const engine::Ref<engine::SceneObject>& h) { return h.get() == c; });
      engine::Destroy(*c);
      if (engine::SceneObject* load = barrowLoad.get()) {
        engine::Vec3 s = load->localScale();
        load->SetLocalScale({s.x, std::min(s.y + 0.15f, 1.0f), s.z});
      }
      if (dirtyCount) dirtyCount->IncrementValue();
    } else {
      c->SetPosition(home_);
    }
    return;
  }
  // Fresh straw: onto the nearest bare patch within reach, else back to the bale.
  engine::Destroy(*c);
  // Starting from dropReach rules out patches beyond it, and each match narrows the limit: with
  // patches 0.8 and 0.5 away, both in reach, the second wins.
  int best = -1;
  float bestDistance = dropReach;
  for (std::size_t i = 0; i < barePatches.size(); ++i)
    if (!patchesDone[i] && FlatDistance(at, barePatches[i]) <= bestDistance) {
      best = int(i);
      bestDistance = FlatDistance(at, barePatches[i]);
    }
  if (best < 0) return;
  // A patch marked done is passed over from now on, so it counts once.
  patchesDone[std::size_t(best)] = true;
  if (spread) engine::World::Current().Instantiate(spread, barePatches[std::size_t(best)], {1, 0, 0, 0});
  if (freshCount) freshCount->IncrementValue();
}

}  // namespace scenes::muckout
