#pragma once
// Registers the builder of every scene with the scene manager, by build index and name.

namespace engine {
class SceneManager;
}

namespace scenes {
void RegisterScenes(engine::SceneManager& manager);
}
