#pragma once
// Every button of a scene clicks: each scene gets one click-sound player that hooks itself into
// every button there is when the scene's first frame starts.

namespace engine {
class Scene;
}

namespace scenes::ui {

void AddClickSounds(engine::Scene& scene);

}  // namespace scenes::ui
