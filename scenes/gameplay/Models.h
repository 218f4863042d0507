#pragma once
// The Gameplay scene's looks, on the procedural models: a horse model with the two material
// changers its record paints through (coat; mane and tail), a rider model with its two (silks;
// cap), and the course's scenery laid out from the course asset. Colliders and race pieces are
// the builder's; these only add what is drawn.

#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}
namespace BRIXTOOLS::Utils {
class MaterialChanger;
}
namespace Game {
class CourseSO;
class Horse;
}

namespace scenes {

using ChangerRef = engine::Ref<BRIXTOOLS::Utils::MaterialChanger>;

// Returns the saddle, where the rider's object goes.
engine::SceneObject& AddHorseModel(engine::SceneObject& horse, ChangerRef& skin, ChangerRef& hair);
// The same for the player's horse, which also wears the colour and object chosen in the stable's
// shop (the "SilksColours" and "Wearables" collections, when the content has them).
engine::SceneObject& AddDressedHorseModel(Game::Horse& horse);
void AddRiderModel(engine::SceneObject& rider, ChangerRef& skin, ChangerRef& hair);
// Ground, dirt track, fences, stalls, checkpoint arches and trees; returns the stalls' model.
engine::SceneObject* AddCourseModel(engine::SceneObject& scenery, const Game::CourseSO& course);

}  // namespace scenes
