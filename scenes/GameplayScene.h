#pragma once
// A stand-in view of the race scene: the course with eight horses and riders galloping round it
// and a small race display, until the race scene proper is assembled.

namespace engine {
class Scene;
}

namespace scenes {
void BuildGameplayStandIn(engine::Scene& scene);
}
