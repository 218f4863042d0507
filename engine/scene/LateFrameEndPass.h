#pragma once
// A world pass over the enabled components of one kind, after every late per-frame call of the
// frame: for what must see the cameras where they will draw from (screen-facing signs, labels
// pinned over things in the world). A component joins in its enabled hook and leaves in its
// disabled one; the pass calls its AfterLateFrame() in the order they joined.

#include "engine/scene/LiveSet.h"
#include "engine/scene/World.h"

namespace engine {

template <class T>
class LateFrameEndPass : public System {
 public:
  static void Join(T& c) {
    if (World* w = World::TryCurrent()) Of(*w).set_.Add(&c);
  }
  static void Leave(T& c) {
    World* w = World::TryCurrent();
    if (auto* pass = w ? w->GetSystem<LateFrameEndPass<T>>() : nullptr) pass->set_.Remove(&c);
  }

  void OnLateFrameEnd() override {
    for (T* c : set_.Snapshot()) c->AfterLateFrame();  // a call may switch a member off
  }

 private:
  static LateFrameEndPass& Of(World& w) {
    if (auto* pass = w.GetSystem<LateFrameEndPass<T>>()) return *pass;
    return w.AddSystem<LateFrameEndPass<T>>();
  }
  LiveSet<T> set_;
};

}  // namespace engine
