#pragma once
// The live instance of a scene singleton, or null without the "No Instance" log line. For code
// that asks every frame whether an optional manager is there (a missing one skips the call).

#include "engine/scene/World.h"

namespace Game {

template <class T>
T* QuietInstance() {
  if (T::HasInstance()) return T::Instance();
  engine::World* world = engine::World::TryCurrent();
  if (!world || !world->FindFirst<T>()) return nullptr;
  return T::Instance();
}

}  // namespace Game
