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
#include <type_traits>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace engine {

class SceneObject;
class Collider;
struct Contact;
class World;

// What one component class has answered to "are you a T?", so the lookups by type on the
// per-frame path ask the language's runtime cast once per pair of classes, not on every call.
class ComponentClass {
 public:
  template <class T>
  static const ComponentClass& Of() {
    static const ComponentClass c;
    return c;
  }
  template <class T>
  static std::size_t QueryOf() {
    static const std::size_t id = NextQuery();
    return id;
  }
  // 1 yes, -1 no, 0 not asked yet.
  signed char Known(std::size_t query) const { return query < answers_.size() ? answers_[query] : 0; }
  void Learn(std::size_t query, bool yes) const;

 private:
  static std::size_t NextQuery();
  mutable std::vector<signed char> answers_;
};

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
  // This component as a T, or null; the same answer as a dynamic_cast.
  template <class T>
  T* As();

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
  // Which of the per-frame hooks the component's class overrides (the world calls only those).
  enum HookBits : unsigned { kFrameHook = 1u, kFixedStepHook = 2u, kLateFrameHook = 4u, kEveryHook = 7u };
  template <class T>
  static constexpr unsigned HooksOf();

  SceneObject* owner_ = nullptr;
  std::size_t hookIndex_[3] = {0, 0, 0};  // slots in the world's per-hook lists
  unsigned hooks_ = kEveryHook;
  const ComponentClass* class_ = nullptr;  // set when added by type
  bool enabled_ = true;        // the component's own switch
  bool created_ = false;
  bool live_ = false;  // enabled hook has run and the disabled hook not since
  bool started_ = false;
  bool queued_ = false;  // waiting for the end of a construction batch
  bool destroying_ = false;
  bool faulted_ = false;
};

void ReportFault(Component& component, const char* where) noexcept;

template <class T>
T* Component::As() {
  if constexpr (std::is_same_v<T, Component>) {
    return this;
  } else {
    if (!class_) return dynamic_cast<T*>(this);
    const std::size_t query = ComponentClass::QueryOf<T>();
    signed char known = class_->Known(query);
    if (known < 0) return nullptr;
    if (known > 0) {
      if constexpr (requires(Component* c) { static_cast<T*>(c); }) return static_cast<T*>(this);
      else return dynamic_cast<T*>(this);
    }
    T* t = dynamic_cast<T*>(this);
    class_->Learn(query, t != nullptr);
    return t;
  }
}

// A hook counts as overridden unless the class's name for it is still Component's own (an
// override anywhere between, or a hook made private, keeps it called).
template <class T>
constexpr unsigned Component::HooksOf() {
  unsigned hooks = 0;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>; })
    hooks |= kFrameHook;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::OnFixedStep), void (Component::*)()>; })
    hooks |= kFixedStepHook;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::OnLateFrame), void (Component::*)()>; })
    hooks |= kLateFrameHook;
  return hooks;
}

}  // namespace engine
