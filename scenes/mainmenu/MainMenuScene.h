#pragma once

namespace engine {
class Scene;
}

namespace scenes {

// The MainMenu scene (build index 0): the selected horse in the stable yard, the stats bar, and
// the menus to the races, the stable and the care activities.
void BuildMainMenuScene(engine::Scene& scene);

}  // namespace scenes
