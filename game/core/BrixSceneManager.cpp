/*
 * Loads scenes in the background behind a loading screen, one at a time. Names are first turned
 * into build indices, and a scene that does not exist is turned away before the routine starts.
 * The routine then looks at the load once a frame, moving the bar and deciding when the new scene
 * may take over.
 */
#include "game/core/BrixSceneManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/core/QuietInstance.h"
#include "game/core/SceneType.h"

namespace BRIXTOOLS::LevelManagement {

int BrixSceneManager::GetCurrentSceneIndex() const { return ActiveSceneIndex(); }

void BrixSceneManager::LoadScene(int sceneBuildIndex) {
  if (IsLoading()) return;
  if (!SceneExists(sceneBuildIndex, "BrixSceneManager")) return;
  StartRoutine(LoadingRoutine(sceneBuildIndex));
}

void BrixSceneManager::LoadScene(const std::string& sceneName) {
  if (std::optional<int> index = SceneIndexOfName(sceneName, "BrixSceneManager")) LoadScene(*index);
}

void BrixSceneManager::LoadThroughLoader(int sceneBuildIndex) {
  if (auto* loader = Game::QuietInstance<BrixSceneManager>()) {
    loader->LoadScene(sceneBuildIndex);
    return;
  }
  engine::World::Current().scenes().Load(sceneBuildIndex);
}

void BrixSceneManager::SetFill(float fill) {
  fill_ = fill;
  if (engine::Image* bar = progressBar.get()) bar->SetFillAmount(fill);
}

engine::Routine BrixSceneManager::LoadingRoutine(int sceneBuildIndex) {
  SetIsLoading(true);
  if (engine::SceneObject* screen = loadingScreen.get()) screen->SetActive(true);
  SetFill(0.0f);
  std::shared_ptr<engine::SceneLoad> load =
      engine::World::Current().scenes().LoadInBackground(sceneBuildIndex, engine::LoadMode::Single);
  // Held back here so that the loop decides when the new scene may replace the present one.
  load->allowActivation = false;
  for (;;) {
    // Both are needed: a quick load still waits for the smoothed bar, and a full bar still waits
    // for the load. The fill tested is the one set on the frame before.
    if (load->isDone() && fill_ > 0.98f) {
      SetIsLoading(false);
      load->allowActivation = true;
      if (engine::SceneObject* screen = loadingScreen.get()) screen->SetActive(false);
      co_return;
    }
    if (useConsistentLoadingSpeed) {
      // Real frame time, so a load started while the game is paused still fills.
      float step = std::min(1.0f, consistentLoadingSpeed * engine::Time::unscaledDeltaTime());
      // Closes a share of the remaining gap, so the bar slows as it fills. At speed 5 and frames
      // of 0.1 s the step is 0.5, and the fill goes 0, 0.5, 0.75, 0.875. The cap of 1 keeps a long
      // frame from overshooting.
      SetFill(fill_ + (1.0f - fill_) * step);
      load->allowActivation = fill_ >= 0.98f;
    } else {
      SetFill(load->progress());
      load->allowActivation = true;
    }
    co_await engine::NextFrame{};
  }
}

}  // namespace BRIXTOOLS::LevelManagement
