/*
 * Gathers the scene objects that the component search in the header then walks.
 */
#include "game/core/BrixUtils.h"

namespace BRIXTOOLS::Utils {

std::vector<engine::SceneObject*> BrixUtils::GetSceneObjectsInSceneAll() {
  std::vector<engine::SceneObject*> out;
  for (engine::SceneObject* o : engine::World::Current().AllObjects(true)) {
    int flags = o->hideFlags();
    // Compared by equality: only these two exact values are skipped, any other flag value passes.
    if (flags == engine::HideFlags::NotEditable || flags == engine::HideFlags::HideAndDontSave) continue;
    out.push_back(o);
  }
  return out;
}

}  // namespace BRIXTOOLS::Utils
