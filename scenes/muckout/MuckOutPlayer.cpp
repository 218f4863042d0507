/*
 * Plays the chore by moving and holding the pointer, one step per call: it picks a source and a
 * target, drags between them, then lets go and starts over. The shovel's phase, heaps and patches
 * decide what comes next, and nothing in the shovel is changed directly.
 */
#include "scenes/muckout/MuckOutPlayer.h"

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "scenes/muckout/Shovel.h"

namespace scenes::muckout {

void MuckOutPlayer::Play() {
  if (!shovel) return;
  switch (step_) {
    case Step::Pick: {
      engine::SceneObject* from = nullptr;
      if (shovel->phase == Shovel::Phase::Dirty) {
        if (!shovel->dirtyHeaps.empty()) from = shovel->dirtyHeaps.front().get();
        if (shovel->barrow) to_ = shovel->barrow->position();
      } else {
        from = shovel->bale.get();
        bool found = false;
        // The shovel sizes patchesDone in its own frame step, so a patch with no entry yet counts
        // as bare.
        for (std::size_t i = 0; i < shovel->barePatches.size() && !found; ++i)
          if (i >= shovel->patchesDone.size() || !shovel->patchesDone[i]) {
            to_ = shovel->barePatches[i];
            found = true;
          }
        if (!found) from = nullptr;
      }
      if (!from) return;  // between the phases
      from_ = from->position() + engine::Vec3{0, 0.3f, 0};
      if (!PointAtWorld(from_)) return;
      HoldPointer(true);
      t_ = 0.0f;
      step_ = Step::Carry;
      break;
    }
    case Step::Carry:
      // Clamping ends the drag exactly on the target: at 0.5 s a carry, a 0.2 s frame adds 0.4,
      // giving 0.4, 0.8, then 1.
      t_ = std::min(1.0f, t_ + engine::Time::unscaledDeltaTime() / carrySeconds);
      PointAtWorld(from_ + (to_ - from_) * t_);
      if (t_ >= 1.0f) step_ = Step::Release;
      break;
    case Step::Release:
      HoldPointer(false);
      step_ = Step::Pick;
      break;
  }
}

}  // namespace scenes::muckout
