#pragma once
// The component on every rider model. When it becomes active it finds the horse it is mounted on,
// registers with it, and wears the rider record of that horse's racer record.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class MountedRider;
}
namespace BRIXTOOLS::Utils {
class MaterialChanger;
}

namespace Game {

class Horse;
struct RiderData;

class Rider : public engine::Component {
 public:
  engine::Ref<engine::MountedRider> rider;  // found among this object's children when enabled
  engine::Ref<Horse> horse;
  engine::Ref<BRIXTOOLS::Utils::MaterialChanger> skinMaterialChanger;
  engine::Ref<BRIXTOOLS::Utils::MaterialChanger> hairMaterialChanger;  // optional

  void UpdateRider(const RiderData& riderData);
  void ValidateReferences();  // as the horse's

  void OnEnabled() override;
};

}  // namespace Game
