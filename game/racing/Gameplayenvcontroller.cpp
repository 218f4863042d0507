/*
 * Activates the assigned scenery object on creation; an unset reference is skipped.
 */
#include "game/racing/Gameplayenvcontroller.h"

#include "engine/scene/SceneObject.h"

namespace Game {

void Gameplayenvcontroller::OnCreated() {
  if (env) env->SetActive(true);
}

}  // namespace Game
