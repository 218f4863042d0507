/*
 * Creates a scene's StuntSceneLoader and binds its Load to the onShown event of each loading
 * screen the manager holds, adding the LoadingScreenShown component where a screen lacks one.
 */
#include "scenes/loading/SceneLoaderSetUp.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/QuietInstance.h"
#include "game/core/StuntSceneManager.h"
#include "game/levels/StuntSceneLoader.h"

namespace scenes {

StuntSceneLoader& AddStuntSceneLoader(engine::Scene& scene, int loadingIndex) {
  auto& loader = scene.CreateObject("StuntSceneLoader").AddComponent<StuntSceneLoader>();
  loader.loadingIndex = loadingIndex;
  StuntSceneManager* manager = Game::QuietInstance<StuntSceneManager>();
  // With no manager there are no screens to bind, but the caller still gets a loader with its
  // index set.
  if (!manager) return loader;
  // The screens outlive the scene; the binding goes with the loader.
  engine::Ref<StuntSceneLoader> ref(&loader);
  for (auto& screen : manager->loadingScreens) {
    engine::SceneObject* s = screen.get();
    if (!s) continue;
    auto* shown = s->GetComponent<LoadingScreenShown>();
    if (!shown) shown = &s->AddComponent<LoadingScreenShown>();
    shown->onShown.Add(ref, [ref] { ref->Load(); });
  }
  return loader;
}

}  // namespace scenes
