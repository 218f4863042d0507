#pragma once
// A scene's own scene loader: the bindable operations menus and result screens call, with its
// Load() bound to the loading screens being shown, so a raised loading screen starts the load.

namespace engine {
class Scene;
}
class StuntSceneLoader;

namespace scenes {

StuntSceneLoader& AddStuntSceneLoader(engine::Scene& scene, int loadingIndex = 0);

}  // namespace scenes
