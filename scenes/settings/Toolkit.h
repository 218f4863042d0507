#pragma once
// The long-lived object every scene shares, made with the first scene and kept across scene
// changes: the player's stored settings applied from the start (quality, shadows, volume), the
// background music, the toolkit's save-file manager (whose game data switches the log at
// start-up), and for --low-end starts the lowest quality.

namespace engine {
class SceneObject;
}

namespace scenes {

engine::SceneObject& EnsureToolkit();  // made on the first call, found afterwards

}  // namespace scenes
