/*
 * Plays the grooming game by moving and holding the pointer. Play makes one move per
 * strokeSeconds, soaping while the soap is enabled and rinsing after that.
 */
#include "scenes/grooming/GroomPlayer.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/stable/Shower.h"
#include "game/stable/Snapshot.h"
#include "game/stable/Soap.h"

namespace scenes::grooming {

void GroomPlayer::Play() {
  if (busy()) return;
  // Unscaled time keeps the strokes going at any game speed.
  if ((sinceStroke_ += engine::Time::unscaledDeltaTime()) < strokeSeconds) return;
  sinceStroke_ = 0.0f;
  if (soap && soap->isActiveAndEnabled() && !strokes.empty()) {
    // The index wraps round, so the sweep repeats until the soap is disabled.
    PointAtWorld(strokes[next_++ % strokes.size()]);
    HoldPointer(true);
    return;
  }
  if (shower && shower->isActiveAndEnabled()) {
    // The nearest blob still there; the spray rinses it as soon as the pointer is over it.
    for (engine::SceneObject* o : engine::World::Current().AllObjects(false))
      if (o->tag() == Game::CleaningTool::kFoamTag && !o->isBeingDestroyed() && PointAtWorld(o->position())) {
        HoldPointer(true);
        return;
      }
  }
}

bool GroomPlayer::FinishUp() {
  if (!snapshot || !photoButton) return true;
  // The first call only clicks; later calls wait for the capture to end.
  if (!photoAsked_) {
    photoAsked_ = true;
    Click(*photoButton);
    return false;
  }
  return !snapshot->isCapturing();
}

}  // namespace scenes::grooming
