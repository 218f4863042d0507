#pragma once
// The toolkit's simpler scene loader: one loading screen with a progress bar, filled either by the
// load's own progress or, with useConsistentLoadingSpeed, by a smoothed fill that holds the new
// scene back until it is nearly full. It lives for the whole run; a request while loading is
// dropped.

#include <string>

#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/core/Singleton.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

namespace BRIXTOOLS::LevelManagement {

class BrixSceneManager : public BRIXTOOLS::Core::Singleton<BrixSceneManager> {
 public:
  engine::Ref<engine::Image> progressBar;  // its fill amount shows progress
  engine::Ref<engine::SceneObject> loadingScreen;
  bool useConsistentLoadingSpeed = false;
  float consistentLoadingSpeed = 5.0f;

  bool IsLoading() const { return isLoading_; }
  void SetIsLoading(bool loading) { isLoading_ = loading; }

  int GetCurrentSceneIndex() const;
  void LoadScene(int sceneBuildIndex);
  void LoadScene(const std::string& sceneName);
  // Through the run's loader and its loading screen when the run has one, else straight.
  static void LoadThroughLoader(int sceneBuildIndex);

 protected:
  virtual engine::Routine LoadingRoutine(int sceneBuildIndex);

 private:
  void SetFill(float fill);
  float fill_ = 0.0f;
  bool isLoading_ = false;
};

}  // namespace BRIXTOOLS::LevelManagement
