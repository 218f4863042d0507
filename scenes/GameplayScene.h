#pragma once
// The Gameplay scene's builder: the course, eight horses with riders, the race pieces, the race
// display and result screen, the controls and the flow from the gate to a new race.

namespace engine {
class Scene;
}

namespace scenes {
void BuildGameplayScene(engine::Scene& scene);
}
