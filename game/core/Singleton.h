#pragma once
// Singleton<T>: a base for scene components of which one instance is live at a time. Instance()
// returns the registered one, or searches the loaded scenes for one; it never makes one. A second
// instance destroys its own scene object when created. Unless destroyOnLoad is set, the instance
// survives scene changes.
//
// Derived classes that override OnCreated or OnDestroyed call the base version first.

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace BRIXTOOLS::Core {

std::string FullTypeName(const std::type_info& type);  // readable, with namespaces

template <class T>
class Singleton : public engine::Component {
 public:
  bool destroyOnLoad = false;

  static T* Instance() {
    if (T* registered = instance_.get()) return registered;
    if (engine::World* world = engine::World::TryCurrent()) {
      if (T* found = world->FindFirst<T>()) {
        instance_ = found;
        return found;
      }
    }
    engine::Log::Error("There is No Instance Available of type: {0} !", FullTypeName(typeid(T)));
    return nullptr;
  }
  static bool HasInstance() { return bool(instance_); }  // registered, without searching

  void OnCreated() override {
    if (!instance_) {
      // An instance already live elsewhere keeps the slot (say the survivor, after a rejected
      // duplicate cleared it); otherwise this one claims it, also when authored disabled, which
      // the search for enabled components would never find.
      T* self = static_cast<T*>(this);
      T* other = nullptr;
      if (engine::World* world = engine::World::TryCurrent())
        for (T* t : world->FindAll<T>())
          if (t != self) {
            other = t;
            break;
          }
      instance_ = other ? other : self;
    }
    if (instance_.get() != static_cast<T*>(this)) {
      engine::Log::Warning("Duplicate Instance of T has been Destroyed!");
      engine::Destroy(sceneObject());
      return;
    }
    if (!destroyOnLoad) engine::World::Current().KeepAcrossScenes(sceneObject());
  }

  void OnDestroyed() override { instance_ = nullptr; }

 private:
  static inline engine::Ref<T> instance_;
};

}  // namespace BRIXTOOLS::Core
