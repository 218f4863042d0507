#pragma once
// Saves where its scene object stands and how it is turned (world position, Euler angles).

#include "engine/scene/Component.h"
#include "game/core/ISaveable.h"

namespace BRIXTOOLS::DataManagement::SaveSystem {

class GenericSaveableObject : public engine::Component, public ISaveable {
 public:
  engine::SaveValue CaptureState() override;
  void RestoreState(const engine::SaveValue& state) override;
};

}  // namespace BRIXTOOLS::DataManagement::SaveSystem
