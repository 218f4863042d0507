#pragma once
// The horse the player owns and rides. It keeps which stable horse is selected ("selectedHorse"),
// loads and saves the whole stable, and in a race turns the player's steering into the input of
// its locomotion controller: it always runs forward, the player only bends its course a little,
// and probes turn it away from the course's boundaries.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "game/toolkit/Events.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Ref.h"
#include "game/racing/Horse.h"

namespace engine {
class SceneObject;
}

namespace Game {

class PlayerHorse : public Horse {
 public:
  std::vector<engine::Ref<RacerDataSO>> customizationData;  // the stable
  int horseDataIndex = 0;
  float inputXClamp = 0.15f;
  engine::Vec3 input{0.0f};  // the last input axis given, unit length
  float turnInput = 0.0f;
  VoidEvent onColldiedWithObstacle;
  std::uint32_t obstacleLayerMask = 0;
  std::uint32_t boundaryLayerMask = 0;
  float boundaryCheckDistance = 5.0f;
  bool useSphereCast = false;
  float rotationSpeed = 5.0f;
  float moveSpeed = 5.0f;  // kept for the scene; nothing reads it
  engine::RaycastHit boundaryRayCastHit{};
  engine::Quat targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Ref<engine::SceneObject> hitChecker;  // kept for the scene; nothing reads it
  engine::Vec3 targetPosition{0.0f};
  bool isHittingBoundary = false;
  float boundaryCheckRadius = 5.0f;
  std::vector<engine::Ref<engine::SceneObject>> frontCheckers;
  std::vector<engine::Ref<engine::SceneObject>> rightCheckers;
  std::vector<engine::Ref<engine::SceneObject>> leftCheckers;

  void SetInputAxis(engine::Vec2 value);
  void CustomSpeed(bool enabled);
  virtual void SetHorseDataIndex(int index);
  void PreviewHorseDataIndex(int index);
  void LoadHorsesData();
  void SaveHorsesData();

  void UpdateHorse() override;
  void OnRaceFinished() override;
  void OnEnabled() override;
  void OnFrame() override;
  void OnDisabled() override;
  void OnContactEntered(const engine::Contact& contact) override;

  bool BoundryDetected(engine::RaycastHit& hit, const std::vector<engine::Ref<engine::SceneObject>>& checkers);

 private:
  void AvoidBoundaries();
  int ClampIndex(int index) const;
};

}  // namespace Game
