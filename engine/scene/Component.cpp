/*
 * Passes a component's switch, routines and delayed calls on to the current world, using the
 * component's id as the scheduler's key for them. It also numbers the type queries and stores each
 * class's answers for As.
 */
#include "engine/scene/Component.h"

#include <atomic>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

std::size_t ComponentClass::NextQuery() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

void ComponentClass::Learn(std::size_t query, bool yes) const {
  // Query numbers are shared by all classes, so a table can have gaps: learning query 5 first
  // makes six slots, and 0 to 4 stay 0, not asked yet.
  if (answers_.size() <= query) answers_.resize(query + 1, 0);
  answers_[query] = yes ? 1 : -1;
}

Component::~Component() { SceneObject::TreeChanged(); }  // whoever found it looks again

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  SceneObject::TreeChanged();
  // The new flag is already stored; in these states no hook runs from here.
  if (destroying_ || queued_ || !owner_) return;
  World& world = World::Current();
  if (enabled && created_ && !live_) world.BringUp(*this);  // not yet created: its object's turn
  if (!enabled && live_) world.DisableComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // A refused routine gives back an empty handle.
  if (!owner_ || !owner_->activeInHierarchy()) {
    Log::Warning("Routine not started: '{}' is inactive", owner_ ? owner_->name() : "?");
    return {};
  }
  return World::Current().scheduler().Start(std::move(routine), id());
}

void Component::StopRoutine(const RoutineHandle& handle) { World::Current().scheduler().Stop(handle); }
void Component::StopAllRoutines() { World::Current().scheduler().StopAll(id()); }

void Component::InvokeLater(const std::string& name, float delaySeconds, std::function<void()> call) {
  World::Current().scheduler().InvokeLater(id(), name, delaySeconds, std::move(call));
}

void Component::CancelInvoke(const std::string& name) {
  World::Current().scheduler().CancelInvoke(id(), &name);
}

// The null name stands for every name.
void Component::CancelInvoke() { World::Current().scheduler().CancelInvoke(id(), nullptr); }

bool Component::IsInvoking(const std::string& name) const {
  return World::Current().scheduler().IsInvoking(id(), name);
}

}  // namespace engine
