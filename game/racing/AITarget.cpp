/*
 * Finds the path follower that carries the target points and sets it moving on request.
 */
#include "game/racing/AITarget.h"

#include "engine/core/Log.h"
#include "engine/packages/paths/WaypointFollower.h"
#include "engine/scene/SceneObject.h"

namespace Game {

void AITarget::OnCreated() {
  // A follower assigned beforehand is kept.
  if (!mover) mover = GetComponent<engine::WaypointFollower>();
}

void AITarget::StartMove() {
  if (!mover) {
    engine::Log::Error("AITarget on {}: no path follower to carry the targets", sceneObject().name());
    return;
  }
  mover->StartMoving();
}

}  // namespace Game
