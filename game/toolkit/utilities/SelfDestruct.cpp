/*
 * Descruct schedules Dump after _delay seconds, and Dump destroys the object unless its
 * destruction has already begun, so a repeated call does no harm.
 */
#include "game/toolkit/utilities/SelfDestruct.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

void SelfDestruct::OnEnabled() {
  if (playOnAwake) Descruct();
}

void SelfDestruct::Descruct() {
  InvokeLater("Dump", _delay, [this] { Dump(); });
}

void SelfDestruct::Dump() {
  if (!sceneObject().isBeingDestroyed()) engine::Destroy(sceneObject());
}

void SelfDestruct::Disable() { sceneObject().SetActive(false); }
