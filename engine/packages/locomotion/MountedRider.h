#pragma once
// A rider bound to a mount. When its object is not part of the mount's tree it follows the mount's
// seat each late frame.

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class AnimalController;
class SceneObject;

class MountedRider : public Component {
 public:
  Vec3 seatOffset{0.0f, 1.4f, 0.0f};  // seat position in the mount's local space
  bool followMount = true;            // keep this object on the seat

  void Mount(AnimalController& animal);
  void Dismount();
  SceneObject* mount() const;  // the object of the animal ridden; null when not mounted
  AnimalController* mountAnimal() const;
  bool isMounted() const { return mountAnimal() != nullptr; }

  void OnCreated() override;  // binds to an animal among its parents when none was given
  void OnLateFrame() override;

 private:
  Ref<AnimalController> mount_;
  // Whether the rider sits in that mount's tree, for the tree it was asked in (an object moved,
  // made or freed moves the tree's epoch).
  const SceneObject* seatedOn_ = nullptr;
  std::uint64_t seatedIn_ = ~std::uint64_t(0);
  bool seated_ = false;
};

}  // namespace engine
