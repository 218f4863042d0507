#pragma once
// Marks a scene object as saveable. Its entry in the save file is keyed by uniqueIdentifier and
// holds one state per saveable component of the object, keyed by the component's type name.

#include <map>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/store/SaveFile.h"

namespace BRIXTOOLS::DataManagement::SaveSystem {

class SaveableEntity : public engine::Component {
 public:
  // Given when the scene is authored and kept with it; never made up at run time.
  std::string uniqueIdentifier;

  // Only the authoring check IsUnique fills and reads this; the running game leaves it alone.
  static std::map<std::string, engine::Ref<SaveableEntity>> globalLookUp;

  const std::string& GetUniqueIdentifier() const { return uniqueIdentifier; }

  engine::SaveValue CaptureState();
  // Throws engine::SaveFormatError when the state is not a dictionary or a component's state
  // lacks what it reads; components restored before the fault keep their state.
  void RestoreSatate(const engine::SaveValue& state);

  // True when no other live entity has claimed candidate; claims it for this one.
  bool IsUnique(const std::string& candidate);
};

}  // namespace BRIXTOOLS::DataManagement::SaveSystem
