#pragma once
// Props that keep their places from one visit to the next, and across runs: each carries a
// saveable-entity marker with a fixed name and a saver of its position and turn; one save-file
// manager per scene loads them when the scene starts and saves them when it goes, and at once
// whenever the player sets a movable prop down, so a crash loses no arrangement. The places
// live in the game's save file beside those of the other scenes.

#include <string>

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
namespace BRIXTOOLS::Core {
class GameDataManager;
}

namespace scenes::decor {

inline constexpr const char* kSaveFile = "gallop.sav";

// Gives o the marker (id: unique over the whole game, e.g. "paddock.bale") and the place saver.
void KeepPlace(engine::SceneObject& o, const std::string& id);

// The scene's manager; made after the props, so that loading finds them all. It also saves
// whenever one of the scene's movable props is set down.
BRIXTOOLS::Core::GameDataManager& AddPlacesSaver(engine::Scene& scene);

}  // namespace scenes::decor
