#pragma once
// A scene: a named set of root scene objects, loaded from its builder. It has a handle like every
// object, so a Ref<Scene> held across frames reads null once the scene is unloaded.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class Scene : public Object {
 public:
  Scene(std::string name, int buildIndex);
  ~Scene() override;
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }  // -1 for scenes made at run time
  bool isLoaded() const { return loaded_; }

  SceneObject& CreateObject(std::string name);  // a new root object of this scene
  std::size_t rootCount() const { return roots_.size(); }
  SceneObject& root(std::size_t i) const { return *roots_[i]; }
  SceneObject* FindRoot(const std::string& name) const;

 private:
  friend class SceneObject;
  friend class SceneManager;
  friend class World;

  // The caller counts the move as one change of the tree (SceneObject::TreeChanged).
  void AdoptRoot(std::unique_ptr<SceneObject> object);
  std::unique_ptr<SceneObject> ReleaseRoot(SceneObject& object);

  std::string name_;
  int buildIndex_;
  bool loaded_ = true;
  std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace engine
