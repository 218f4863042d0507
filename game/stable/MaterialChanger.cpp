/*
 * Edits each renderer's slot list as a whole: read it, change the listed slots, hand it back, with
 * bad slots gathered for one warning.
 */
#include "game/stable/MaterialChanger.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace BRIXTOOLS::Utils {

void MaterialChanger::ChangeMaterial(const engine::MaterialPtr& m) {
  std::string skipped;
  for (const auto& ref : renderers) {
    engine::MeshRenderer* r = ref.get();
    if (!r) continue;
    // A local copy, so nothing reaches the renderer until SetMaterials below. With 2 slots, index
    // 2 is out of range and skipped, while 0 and 1 still apply.
    std::vector<engine::MaterialPtr> slots = r->materials();
    for (int i : indexes) {
      if (i < 0 || i >= int(slots.size())) {
        skipped += fmt::format("{}{} on {} ({} slots)", skipped.empty() ? "" : ", ", i, r->sceneObject().name(),
                               slots.size());
        continue;
      }
      slots[std::size_t(i)] = m;
    }
    r->SetMaterials(std::move(slots));
  }
  if (!skipped.empty())
    engine::Log::Warning("MaterialChanger on {}: skipped material slot {}", sceneObject().name(), skipped);
}

}  // namespace BRIXTOOLS::Utils
