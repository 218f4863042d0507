#pragma once
// The PadockCleanUp scene (build index 4): pick up the litter and mend the rails before time runs out.

namespace engine {
class Scene;
}

namespace scenes {
void BuildPaddockScene(engine::Scene& scene);
}
