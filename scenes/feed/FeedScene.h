#pragma once
// The Feed scene (build index 1): the feeding game at a row of buckets in front of the player's
// horse, on the paddock's grass.

namespace engine {
class Scene;
}

namespace scenes {
void BuildFeedScene(engine::Scene& scene);
}
