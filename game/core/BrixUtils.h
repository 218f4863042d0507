#pragma once
// Static helpers of the toolkit: layer-mask test and scene-wide searches that see inactive
// objects too. The navigation-path length joins with the navigation mesh.

#include <cstdint>
#include <vector>

#include "engine/packages/navmesh/NavMesh.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace BRIXTOOLS::Utils {

class BrixUtils {
 public:
  // The layer's bit in the mask; the layer wraps modulo 32 as a shift count does.
  static bool Contains(std::uint32_t layerMask, int layer) {
    return (layerMask >> (std::uint32_t(layer) & 31u)) & 1u;
  }

  // Every T on every object of the loaded scenes (the keep-alive one too), active or not, except
  // objects hidden from the editor or from saving.
  template <class T>
  static std::vector<T*> GetObjectsInSceneAll() {
    std::vector<T*> out;
    for (engine::SceneObject* o : GetSceneObjectsInSceneAll())
      for (T* t : o->GetComponents<T>()) out.push_back(t);
    return out;
  }
  static std::vector<engine::SceneObject*> GetSceneObjectsInSceneAll();

  // Length of the navigation-mesh path over all areas (sum of the legs between its corners);
  // positive infinity when there is none. The path found is left in navigationPath.
  static float GetNavigationDistance(engine::Vec3 origin, engine::Vec3 target, engine::NavPath& navigationPath);
  static float GetNavigationDistance(engine::Vec3 origin, engine::Vec3 target);
};

}  // namespace BRIXTOOLS::Utils
