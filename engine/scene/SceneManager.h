#pragma once
// Scenes by build index and name, the active scene, loading in the background with activation
// held back, single or additive loads, unloading, and the keep-alive scene.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/events/CallbackList.h"
#include "engine/scene/Ref.h"

namespace engine {

class Scene;
class World;

enum class LoadMode { Single, Additive };

struct SceneDefinition {
  int buildIndex;
  std::string name;
  std::function<void(Scene&)> build;  // fills a fresh scene; may be empty
  float loadSeconds = 0.0f;  // real seconds a background load takes to reach 0.9 (heavy content)
};

// A load running in the background. Progress climbs to 0.9 (over a few frames, or the scene's
// loadSeconds of real time) and holds there until activation is allowed; the scene is then built
// and progress reaches 1.
class SceneLoad {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowActivation = true;
  int buildIndex() const { return buildIndex_; }
  Scene* scene() const { return scene_.get(); }  // null until built, and once unloaded

 private:
  friend class SceneManager;
  int buildIndex_ = -1;
  LoadMode mode_ = LoadMode::Single;
  float progress_ = 0.0f;
  bool done_ = false;
  Ref<Scene> scene_;
};

class SceneManager {
 public:
  explicit SceneManager(World& world);
  ~SceneManager();

  void Register(SceneDefinition definition);
  const SceneDefinition* Definition(int buildIndex) const;
  std::optional<int> BuildIndexOf(std::string_view nameOrIndex) const;  // nullopt: no such scene
  int sceneCountInBuild() const { return int(definitions_.size()); }

  Scene& LoadNow(int buildIndex, LoadMode mode = LoadMode::Single);  // between frames only
  void Load(int buildIndex, LoadMode mode = LoadMode::Single);  // at the start of the next frame
  std::shared_ptr<SceneLoad> LoadInBackground(int buildIndex, LoadMode mode = LoadMode::Single);
  void Unload(Scene& scene);            // at the start of the next frame
  Scene& CreateScene(std::string name);  // an empty scene made at run time, loaded additively

  Scene* activeScene() const { return active_; }
  void SetActiveScene(Scene& scene);
  std::vector<Scene*> loadedScenes() const;  // in load order, without the keep-alive scene
  std::vector<Scene*> SearchOrder() const;    // loaded scenes, then the keep-alive scene
  Scene& keepAliveScene();
  Scene* FindLoaded(std::string_view name) const;

  void Update();   // frame step 1: run queued loads and unloads, advance background loads
  void UnloadAll();  // every scene, the keep-alive one included

  CallbackList<Scene&> onSceneLoaded;
  CallbackList<Scene&> onSceneUnloaded;

 private:
  struct Request {
    enum Kind { Load, Unload } kind;
    int buildIndex;
    LoadMode mode;
    Ref<Scene> scene;  // a scene freed before the request runs reads null
  };
  void UnloadNow(Scene& scene);
  Scene& Build(int buildIndex, LoadMode mode);

  World& world_;
  std::vector<SceneDefinition> definitions_;
  std::vector<std::unique_ptr<Scene>> loaded_;
  std::unique_ptr<Scene> keepAlive_;
  Scene* active_ = nullptr;
  std::vector<Request> requests_;
  std::vector<std::shared_ptr<SceneLoad>> background_;
};

}  // namespace engine
