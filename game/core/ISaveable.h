#pragma once
// A component whose state goes into the save file. Its entry is keyed by the component's full
// type name, so two components of one class on one object share one entry.

#include <string>

#include "engine/store/SaveFile.h"

namespace BRIXTOOLS::DataManagement::SaveSystem {

class ISaveable {
 public:
  virtual ~ISaveable() = default;
  virtual engine::SaveValue CaptureState() = 0;
  // Throws engine::SaveFormatError when the state lacks something it reads.
  virtual void RestoreState(const engine::SaveValue& state) = 0;
};

// The type name as the save file keys it: namespaces and class joined by dots.
std::string SaveTypeName(const ISaveable& saveable);

}  // namespace BRIXTOOLS::DataManagement::SaveSystem
