/*
 * Once the unscaled wait has run out, clicks the first open chore in list order and starts a new
 * wait only when ClickWorld returns true.
 */
#include "scenes/paddock/PaddockPlayer.h"

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "scenes/paddock/Pickups.h"

namespace scenes::paddock {

void PaddockPlayer::Play() {
  if (!pickups || busy()) return;
  if ((wait_ -= engine::Time::unscaledDeltaTime()) > 0.0f) return;
  for (const auto& chore : pickups->chores)
    if (!chore.done && chore.object && ClickWorld(chore.object->position())) {
      wait_ = pause;
      return;
    }
}

}  // namespace scenes::paddock
