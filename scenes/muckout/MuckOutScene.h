#pragma once
// The MockOut scene (build index 5): muck out the stall and lay fresh straw.

namespace engine {
class Scene;
}

namespace scenes {
void BuildMuckOutScene(engine::Scene& scene);
}
