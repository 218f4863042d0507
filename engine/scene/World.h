#pragma once
// The world: every loaded scene, the dispatch lists of components, the destroy queue, the clock
// and the routine scheduler, and the engine systems (collision, drawing, input, sound) that hook
// into the frame. One world is current at a time; the application makes it.

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"

namespace engine {

// An engine system with hooks at fixed points of the frame.
class System {
 public:
  virtual ~System() = default;
  virtual void OnFixedStep() {}   // after the fixed-step calls of one step
  virtual void OnInput() {}       // input snapshot, before the per-frame calls
  virtual void OnLateFrameEnd() {}  // after every late per-frame call, before drawing
  virtual void OnRender() {}      // draw the frame
  virtual void OnFrameEnd() {}    // after the destroy flush
  virtual void OnShutdown() {}    // before the scenes are torn down
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();     // aborts with a message when no world runs
  static World* TryCurrent();

  SceneManager& scenes() { return scenes_; }
  Clock& clock() { return clock_; }
  Scheduler& scheduler() { return scheduler_; }

  // Objects.
  SceneObject& CreateObject(std::string name);  // a root of the active scene
  SceneObject& Instantiate(const Template& t, SceneObject* parent = nullptr);
  SceneObject& Instantiate(const Template& t, Vec3 position, Quat rotation,
                           SceneObject* parent = nullptr);
  void Destroy(SceneObject& object);  // disabled now, removed at the end of the frame
  void Destroy(Component& component);
  void KeepAcrossScenes(SceneObject& object);  // moves its root to the keep-alive scene

  // Construction batches: components added inside one are created and enabled together, in
  // the order they were added, when the outermost batch ends (scene building, templates).
  void BeginBatch();
  void EndBatch();

  // Frame passes, called by the application in frame order.
  void RunStarts();
  void RunFrame();
  void RunFixedStep();
  void RunLateFrame();
  void FlushDestroyed();

  // Searches over every loaded scene, the keep-alive scene last. The answer is kept until the
  // tree changes (see SceneObject::treeEpoch): code that asks every frame walks nothing.
  template <class T>
  T* FindFirst(bool includeInactive = false) const {
    KeptSearch<T*>& kept = keptFirst_<T>[includeInactive];
    if (kept.HoldsFor(*this)) return kept.answer;
    T* found = nullptr;
    VisitObjects(includeInactive, [&](const SceneObject& o) {
      found = o.GetComponent<T>();
      if (found && !includeInactive && !static_cast<Component*>(found)->enabled()) found = nullptr;
      return found == nullptr;
    });
    kept.Keep(*this, found);
    return found;
  }
  template <class T>
  std::vector<T*> FindAll(bool includeInactive = false) const {
    KeptSearch<std::vector<T*>>& kept = keptAll_<T>[includeInactive];
    if (kept.HoldsFor(*this)) return kept.answer;
    std::vector<T*> out;
    VisitObjects(includeInactive, [&](const SceneObject& o) {
      for (T* t : o.GetComponents<T>())
        if (includeInactive || static_cast<Component*>(t)->enabled()) out.push_back(t);
      return true;
    });
    kept.Keep(*this, out);
    return out;
  }
  SceneObject* FindObject(const std::string& name) const;  // first active object of that name
  std::vector<SceneObject*> AllObjects(bool includeInactive) const;
  template <class F>
  void VisitObjects(bool includeInactive, F&& visit) const {
    for (Scene* s : scenes_.SearchOrder())
      for (std::size_t i = 0; i < s->rootCount(); ++i)
        if (!s->root(i).VisitSelfAndDescendants(includeInactive, visit)) return;
  }

  // Systems, kept in the order added; torn down in reverse.
  template <class T, class... Args>
  T& AddSystem(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& s = *owned;
    systems_.push_back(std::move(owned));
    std::erase_if(systemIndex_, [](const auto& e) { return e.second == nullptr; });  // asked before it was there
    return s;
  }
  // Found once by type, then kept by a key of the type, so the per-frame lookups of the
  // collision world and the other systems cost a short pointer compare, not a cast per system.
  template <class T>
  T* GetSystem() const {
    const void* key = &SystemKey<T>;
    for (const auto& [k, system] : systemIndex_)
      if (k == key) return static_cast<T*>(system);
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) {
        if (!tearingDown_) systemIndex_.push_back({key, t});
        return t;
      }
    if (!tearingDown_) systemIndex_.push_back({key, nullptr});  // none: kept until a system is added
    return nullptr;
  }
  const std::vector<std::unique_ptr<System>>& systems() const { return systems_; }
  // Runs one hook on every system by index: a hook may make a system on first use (a collider,
  // a tween) and that must not pull the list from under the pass.
  void RunSystems(void (System::*hook)()) {
    for (std::size_t i = 0; i < systems_.size(); ++i) (systems_[i].get()->*hook)();
  }

  void Shutdown();  // tears every scene down: everything is disabled, then destroyed
  std::size_t liveComponentCount() const { return componentCount_; }

 private:
  friend class SceneObject;
  friend class Component;
  friend class SceneManager;

  void Register(Component& c);
  void Unregister(Component& c);
  void OnComponentAdded(Component& c);
  // The one rule for bringing a component up now: created once its object is active, then
  // enabled if it is switched on; never while it waits for its batch or its object is going.
  void BringUp(Component& c);
  void CreateComponent(Component& c);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void MarkDestroying(SceneObject& o);
  void DestroyNow(SceneObject& o);
  void DestroyComponentNow(Component& c);
  void TearDownScene(Scene& s);  // immediate: disable everything, then destroy it

  SceneManager scenes_{*this};
  Clock clock_;
  Scheduler scheduler_{clock_};
  // The components whose class has a per-frame, fixed-step or late per-frame hook, in creation
  // order; null where removed.
  std::vector<Component*> hookLists_[3];
  std::size_t holes_ = 0;  // components removed since the lists were last compacted
  std::size_t componentCount_ = 0;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<ObjectId> destroyQueue_;
  int batchDepth_ = 0;
  std::vector<Ref<Component>> batchQueue_;
  template <class T>
  static inline const char SystemKey = 0;
  // A search's last answer, the world it was in (by number: a later world may sit at the same
  // address) and the tree it was found in.
  template <class A>
  struct KeptSearch {
    std::uint64_t world = 0;
    std::uint64_t epoch = 0;
    A answer{};
    bool HoldsFor(const World& w) const { return world == w.number_ && epoch == SceneObject::treeEpoch(); }
    void Keep(const World& w, const A& found) {
      world = w.number_;
      epoch = SceneObject::treeEpoch();
      answer = found;
    }
  };
  template <class T>
  static inline KeptSearch<T*> keptFirst_[2];  // by includeInactive
  template <class T>
  static inline KeptSearch<std::vector<T*>> keptAll_[2];
  const std::uint64_t number_;
  std::vector<std::unique_ptr<System>> systems_;
  mutable std::vector<std::pair<const void*, System*>> systemIndex_;
  bool tearingDown_ = false;  // systems are going: nothing new is kept in the index
  bool shuttingDown_ = false;
};

// Shorthands for game code.
inline SceneObject& CreateObject(std::string name) { return World::Current().CreateObject(std::move(name)); }
inline void Destroy(SceneObject& o) { World::Current().Destroy(o); }
inline void Destroy(Component& c) { World::Current().Destroy(c); }
inline SceneObject& Instantiate(const Template& t, SceneObject* parent = nullptr) {
  return World::Current().Instantiate(t, parent);
}
template <class T>
T* FindFirst(bool includeInactive = false) {
  return World::Current().FindFirst<T>(includeInactive);
}
template <class T>
std::vector<T*> FindAll(bool includeInactive = false) {
  return World::Current().FindAll<T>(includeInactive);
}

}  // namespace engine
