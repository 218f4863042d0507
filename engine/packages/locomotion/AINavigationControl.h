#pragma once
// Steers an animal's locomotion controller toward a (possibly moving) target and keeps it from
// running through other animals. Of two animals in each other's way, the one with the higher
// avoidance priority value gives way; an animal without a running control has right of way.

#include "engine/core/Math.h"
#include "engine/packages/navmesh/NavMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class AnimalController;

class AINavigationControl : public Component {
 public:
  float stoppingDistance = 1.0f;  // close enough: the animal stops here
  float avoidanceRadius = 1.5f;   // keep at least this far from other animals
  float lookAhead = 5.0f;         // how far ahead others are considered in the way
  float steerAngle = 30.0f;       // degrees off course that give full sideways input
  bool followNavMesh = true;      // go round what is in the way along the navigation mesh, when one is built
  float repathInterval = 0.5f;    // seconds between path searches toward a moving target

  void SetTarget(Ref<SceneObject> target);
  SceneObject* target() const { return target_.get(); }
  void MoveToTarget();  // start chasing the target
  void Stop();          // stop chasing; the animal slows to a halt
  bool isMoving() const { return moving_; }
  bool hasArrived() const;  // within stoppingDistance of the target
  float remainingDistance() const;  // straight distance to the target; infinity with none

  void SetAvoidancePriority(int priority);  // clamped to 0..99; lower has right of way
  int avoidancePriority() const { return priority_; }

  AnimalController* animal() const;  // on this object or a parent

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

 private:
  Vec3 SteerPoint(Vec3 from, Vec3 goal);  // next corner of the mesh path, or the goal itself

  Ref<SceneObject> target_;
  NavPath path_;
  float sinceRepath_ = 1e9f;
  mutable Ref<AnimalController> animal_;
  bool moving_ = false;
  int priority_ = 50;
};

}  // namespace engine
