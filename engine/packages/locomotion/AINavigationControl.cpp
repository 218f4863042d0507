#include "engine/packages/locomotion/AINavigationControl.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/packages/locomotion/AnimalController.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
Vec3 Flat(Vec3 v) { return {v.x, 0.0f, v.z}; }
}  // namespace

void AINavigationControl::SetTarget(Ref<SceneObject> target) {
  target_ = target;
  sinceRepath_ = 1e9f;
}

Vec3 AINavigationControl::SteerPoint(Vec3 from, Vec3 goal) {
  if (!followNavMesh || !NavMesh::isBuilt()) return goal;
  sinceRepath_ += Time::deltaTime();
  if (sinceRepath_ >= repathInterval) {
    sinceRepath_ = 0.0f;
    if (!NavMesh::CalculatePath(from, goal, path_)) path_.Clear();
  }
  // Corners already reached are passed by; with no path the horse heads straight for the goal.
  for (std::size_t i = 1; i < path_.corners.size(); ++i)
    if (glm::length(Flat(path_.corners[i] - from)) > 1.0f) return i + 1 == path_.corners.size() ? goal : path_.corners[i];
  return goal;
}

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
  Vec3 steer = Flat(SteerPoint(self.position(), t->position()) - self.position());
  Vec3 dir = glm::length(steer) > 1e-4f ? glm::normalize(steer) : to / dist;
  Vec3 aim = dir;
  float forward = 1.0f;
  // The nearest animal in the corridor toward the target, unless it has to give way to us: aim
  // past its far side instead (lower value has right of way; equals both give way).
  Vec3 side{dir.z, 0.0f, -dir.x};
  float nearest = std::min(lookAhead, dist);
  // Only animals within reach of the corridor can be in the way: the corridor's far corners are
  // `nearest` ahead and `avoidanceRadius` aside.
  static std::vector<AnimalController*> near;
  AnimalController::Near(self.position(), std::sqrt(nearest * nearest + avoidanceRadius * avoidanceRadius) + 0.01f, near);
  for (AnimalController* other : near) {
    if (other == a) continue;
    if (other->steeringPriority >= 0 && other->steeringPriority > priority_) continue;
    Vec3 rel = Flat(other->sceneObject().position() - self.position());
    float ahead = glm::dot(rel, dir);
    float off = glm::dot(rel, side);
    if (ahead <= 0.0f || ahead >= nearest || std::abs(off) >= avoidanceRadius) continue;
    nearest = ahead;
    Vec3 pass = rel + side * ((off > 0.0f ? -1.0f : 1.0f) * avoidanceRadius * 1.5f);
    aim = glm::normalize(pass);
    if (ahead < avoidanceRadius && std::abs(off) < avoidanceRadius * 0.5f) forward = ahead / avoidanceRadius;
  }
  float angle = glm::degrees(std::atan2(glm::cross(f, aim).y, glm::dot(f, aim)));
  // Full input within steerAngle of the aim, less nearer it; never more than this frame's stride
  // turns, so a long frame does not swing the horse past its aim and weave back the next.
  float strideTurn = a->currentSpeed().turnRate * Time::deltaTime();
  float turn = Clamp(angle / std::max({1.0f, steerAngle, strideTurn}), -1.0f, 1.0f);
  a->SetInputAxis({turn, 0.0f, forward});
}

}  // namespace engine
