/*
 * Owns a scene's root objects and passes them in and out as unique pointers.
 * SceneObject::SetParent takes a root out with ReleaseRoot and hands one back with AdoptRoot.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

// An empty scene has no root whose destructor would count the change, so it is counted here.
Scene::~Scene() { SceneObject::TreeChanged(); }

SceneObject& Scene::CreateObject(std::string name) {
  auto owned = std::unique_ptr<SceneObject>(new SceneObject(std::move(name), this, nullptr));
  SceneObject& o = *owned;
  roots_.push_back(std::move(owned));
  SceneObject::TreeChanged();
  return o;
}

SceneObject* Scene::FindRoot(const std::string& name) const {
  for (auto& r : roots_)
    if (r->name() == name) return r.get();
  return nullptr;
}

void Scene::AdoptRoot(std::unique_ptr<SceneObject> object) {
  object->parent_ = nullptr;
  object->SetSceneRecursive(this);
  roots_.push_back(std::move(object));
}

std::unique_ptr<SceneObject> Scene::ReleaseRoot(SceneObject& object) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == &object; });
  // Not a root of this scene: the list stays as it was.
  if (it == roots_.end()) return nullptr;
  auto owned = std::move(*it);
  roots_.erase(it);
  return owned;
}

}  // namespace engine
