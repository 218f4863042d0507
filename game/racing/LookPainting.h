#pragma once
// What horses and riders share about painting their looks through material changers.

#include "engine/scene/Ref.h"

#include "engine/render/Material.h"

namespace engine {
class SceneObject;
}
namespace BRIXTOOLS::Utils {
class MaterialChanger;
}

namespace Game {

// Paints `look` through the changer; a missing changer is reported, naming the object and part.
void Paint(BRIXTOOLS::Utils::MaterialChanger* changer, const engine::MaterialPtr& look,
           const engine::SceneObject& owner, const char* part);

// The editor's rule: among the changers of `root` and its active children, in hierarchy order, one
// whose object's name contains "hair" (any case) is the hair changer, else one with "skin" the skin
// changer; a later match replaces an earlier one.
void FindChangersByName(const engine::SceneObject& root, engine::Ref<BRIXTOOLS::Utils::MaterialChanger>& skin,
                        engine::Ref<BRIXTOOLS::Utils::MaterialChanger>& hair);

}  // namespace Game
