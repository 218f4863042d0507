/*
 * EnableRandom and DisableRandom share Pick, which chooses from the whole list whatever each
 * object's present state, so a call may change nothing.
 */
#include "game/toolkit/utilities/RandomObjectActivator.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"

engine::SceneObject* RandomObjectActivator::Pick() {
  if (objects.empty()) {
    if (!reportedEmpty_)
      engine::Log::Warning("RandomObjectActivator on '{}' has no objects to pick from", sceneObject().name());
    reportedEmpty_ = true;
    return nullptr;
  }
  // The chosen reference may be empty; the result is then null and the callers skip it, with no
  // second pick.
  return objects[std::size_t(engine::Random::CosmeticRange(0, int(objects.size())))].get();
}

void RandomObjectActivator::EnableRandom() {
  if (engine::SceneObject* o = Pick()) o->SetActive(true);
}

void RandomObjectActivator::DisableRandom() {
  if (engine::SceneObject* o = Pick()) o->SetActive(false);
}

void RandomObjectActivator::DisableAll() {
  for (auto& o : objects)
    if (o) o->SetActive(false);
}
