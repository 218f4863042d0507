#pragma once
// The fader over every screen, made once per run beside the loaders: each loading screen, and
// then the scene after it, comes in from black, and no tap lands while the picture is changing.

namespace engine {
class World;
}
class StuntSceneManager;
class Fader;

namespace scenes {

Fader& AddScreenFader(engine::World& world, StuntSceneManager& loader);

}  // namespace scenes
