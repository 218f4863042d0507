/*
 * Turns the saveable components of one scene object into a dictionary and back. Both directions
 * build the key with SaveTypeName, so renaming a component's class or namespace cuts it off from
 * states already saved.
 */
#include "game/core/SaveableEntity.h"

#include "game/core/ISaveable.h"
#include "game/core/Singleton.h"
#include "engine/scene/SceneObject.h"

namespace BRIXTOOLS::DataManagement::SaveSystem {

std::map<std::string, engine::Ref<SaveableEntity>> SaveableEntity::globalLookUp;

std::string SaveTypeName(const ISaveable& saveable) {
  std::string name = BRIXTOOLS::Core::FullTypeName(typeid(saveable));
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    // Both colons become one dot, and the extra step skips the second: "A::B" gives "A.B".
    if (name.compare(i, 2, "::") == 0) {
      out += '.';
      ++i;
    } else {
      out += name[i];
    }
  }
  return out;
}

engine::SaveValue SaveableEntity::CaptureState() {
  engine::SaveDict state;
  for (ISaveable* s : sceneObject().GetComponents<ISaveable>()) state.insert_or_assign(SaveTypeName(*s), s->CaptureState());
  return state;
}

void SaveableEntity::RestoreSatate(const engine::SaveValue& state) {
  const engine::SaveDict& dict = state.AsDict();
  // A component without an entry keeps its present state, and entries matching no component are
  // passed over.
  for (ISaveable* s : sceneObject().GetComponents<ISaveable>())
    if (auto it = dict.find(SaveTypeName(*s)); it != dict.end()) s->RestoreState(it->second);
}

bool SaveableEntity::IsUnique(const std::string& candidate) {
  auto it = globalLookUp.find(candidate);
  // A claim whose entity is gone, or that is this entity's own, counts as free and is overwritten.
  if (it != globalLookUp.end() && it->second && it->second.get() != this) return false;
  globalLookUp[candidate] = engine::Ref<SaveableEntity>(this);
  return true;
}

}  // namespace BRIXTOOLS::DataManagement::SaveSystem
