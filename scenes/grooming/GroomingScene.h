#pragma once
// The Grooming scene (build index 3): soap, then shower, in the stable's wash bay; a photo of the
// clean horse at the end.

namespace engine {
class Scene;
}

namespace scenes {
void BuildGroomingScene(engine::Scene& scene);
}
