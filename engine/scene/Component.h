#pragma once
// A component is a piece of behaviour on a scene object. Its lifecycle, in order:
//   created   once, when its object is first active in the hierarchy
//   enabled   each time it becomes active and enabled
//   started   once, before its first per-frame call
//   per-frame / fixed step / late per-frame, while active and enabled
//   disabled  on deactivation, on being disabled, on destruction
//   destroyed once, at the end-of-frame flush (only if it was created)

#include <functional>
#include <string>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace engine {

class SceneObject;
class Collider;
struct Contact;
class World;

class Component : public Object {
 public:
  ~Component() override;

  SceneObject& sceneObject() const { return *owner_; }
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return live_; }
  bool hasStarted() const { return started_; }
  bool isBeingDestroyed() const { return destroying_; }
  bool hasFaulted() const { return faulted_; }  // a call into it threw; see FaultBarrier.h

  template <class T>
  T* GetComponent() const;  // on the same scene object

  RoutineHandle StartRoutine(Routine routine);  // runs now up to its first wait
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();
  void InvokeLater(const std::string& name, float delaySeconds, std::function<void()> call);
  void CancelInvoke(const std::string& name);  // every pending call of that name
  void CancelInvoke();                         // every pending call of this component
  bool IsInvoking(const std::string& name) const;

  // Lifecycle hooks, called by the world.
  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  virtual void OnStarted() {}
  virtual void OnFrame() {}
  virtual void OnFixedStep() {}
  virtual void OnLateFrame() {}
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}

  // Collision hooks, called by the collision world after each fixed step.
  virtual void OnTriggerEntered(Collider& /*other*/) {}
  virtual void OnTriggerStaying(Collider& /*other*/) {}
  virtual void OnTriggerExited(Collider& /*other*/) {}
  virtual void OnContactEntered(const Contact& /*contact*/) {}
  virtual void OnContactExited(const Contact& /*contact*/) {}

 private:
  friend class SceneObject;
  friend class World;
  friend void ReportFault(Component& component, const char* where) noexcept;

  SceneObject* owner_ = nullptr;
  std::size_t listIndex_ = 0;  // slot in the world's dispatch list
  bool enabled_ = true;        // the component's own switch
  bool created_ = false;
  bool live_ = false;  // enabled hook has run and the disabled hook not since
  bool started_ = false;
  bool queued_ = false;  // waiting for the end of a construction batch
  bool destroying_ = false;
  bool faulted_ = false;
};

void ReportFault(Component& component, const char* where) noexcept;

}  // namespace engine
