#pragma once
// The Treat scene (build index 2): tend the sore spots on the horse's coat and hooves, in its stall.

namespace engine {
class Scene;
}

namespace scenes {
void BuildTreatScene(engine::Scene& scene);
}
