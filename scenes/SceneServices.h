#pragma once
// What every scene stands on and the first scene of a run makes: the advert machinery and the
// two scene loaders with their loading screens. Each scene builder calls AddSceneServices first;
// later calls find everything in place and make nothing.

namespace engine {
class World;
}

namespace scenes {

void AddSceneServices(engine::World& world);

}  // namespace scenes
