/*
 * Switches on the scenery at creation, then stores 1 under the subclass's key at start.
 */
#include "game/tutorial/VisitMarker.h"

#include "engine/scene/SceneObject.h"
#include "engine/store/PreferenceStore.h"

void VisitMarker::OnCreated() {
  if (engine::SceneObject* env = Env.get()) env->SetActive(true);
}

void VisitMarker::OnStarted() { engine::PreferenceStore::Current().SetInt(key_, 1); }
