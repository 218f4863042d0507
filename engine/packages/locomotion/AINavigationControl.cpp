#include "engine/packages/locomotion/AINavigationControl.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/packages/locomotion/AnimalController.h"

namespace engine {
namespace {
Vec3 Flat(Vec3 v) { return {v.x, 0.0f, v.z}; }
}  // namespace

void AINavigationControl::SetTarget(Ref<SceneObject> target) { target_ = target; }

void AINavigationControl::MoveToTarget() {
  moving_ = true;
  if (AnimalController* a = animal(); a && isActiveAndEnabled()) a->steeringPriority = priority_;
}

void AINavigationControl::Stop() {
  bool was = moving_;
  moving_ = false;
  if (AnimalController* a = animal(); a && was) {
    a->SetInputAxis(Vec3(0.0f));
    a->steeringPriority = -1;
  }
}

bool AINavigationControl::hasArrived() const { return remainingDistance() <= stoppingDistance; }

float AINavigationControl::remainingDistance() const {
  SceneObject* t = target_.get();
  if (!t) return std::numeric_limits<float>::infinity();
  return glm::length(Flat(t->position() - sceneObject().position()));
}

void AINavigationControl::SetAvoidancePriority(int priority) {
  priority_ = std::clamp(priority, 0, 99);
  if (AnimalController* a = animal(); a && moving_ && isActiveAndEnabled()) a->steeringPriority = priority_;
}

AnimalController* AINavigationControl::animal() const {
  if (!animal_) {
    if (auto* a = sceneObject().GetComponentInParent<AnimalController>()) animal_ = Ref<AnimalController>(a);
  }
  return animal_.get();
}

void AINavigationControl::OnCreated() { animal(); }

void AINavigationControl::OnEnabled() {
  if (AnimalController* a = animal(); a && moving_) a->steeringPriority = priority_;
}

void AINavigationControl::OnDisabled() {
  // A disabled control lets go: whoever steers next (the player) starts from a clean input.
  if (AnimalController* a = animal(); a && moving_) {
    a->SetInputAxis(Vec3(0.0f));
    a->steeringPriority = -1;
  }
}

void AINavigationControl::OnFrame() {
  AnimalController* a = animal();
  SceneObject* t = target_.get();
  if (!moving_ || !a) return;
  if (!t) {
    a->SetInputAxis(Vec3(0.0f));
    return;
  }
  SceneObject& self = a->sceneObject();
  Vec3 to = Flat(t->position() - self.position());
  float dist = glm::length(to);
  if (dist <= stoppingDistance) {
    a->SetInputAxis(Vec3(0.0f));
    return;
  }
  Vec3 f = Flat(self.forward());
  if (glm::length(f) < 1e-5f) f = kForward;
  f = glm::normalize(f);
  Vec3 dir = to / dist;
  float angle = glm::degrees(std::atan2(glm::cross(f, dir).y, glm::dot(f, dir)));
  float turn = Clamp(angle / std::max(1.0f, steerAngle), -1.0f, 1.0f);
  float forward = 1.0f;
  // Others in the way bend the course; one right ahead also slows this horse.
  Vec3 right{f.z, 0.0f, -f.x};
  for (AnimalController* other : AnimalController::All()) {
    if (other == a) continue;
    // Lower value has right of way; equals both give way, so neither drives through the other.
    if (other->steeringPriority >= 0 && other->steeringPriority > priority_) continue;
    Vec3 rel = Flat(other->sceneObject().position() - self.position());
    float ahead = glm::dot(rel, f);
    if (ahead <= 0.0f || ahead > lookAhead) continue;
    float side = glm::dot(rel, right);
    if (std::abs(side) >= avoidanceRadius) continue;
    float urgency = (1.0f - std::abs(side) / avoidanceRadius) * (1.0f - ahead / lookAhead);
    turn += (side > 0.0f ? -1.0f : 1.0f) * 2.0f * urgency;
    if (ahead < avoidanceRadius) forward = std::min(forward, ahead / avoidanceRadius);
  }
  a->SetInputAxis({Clamp(turn, -1.0f, 1.0f), 0.0f, forward});
}

}  // namespace engine
