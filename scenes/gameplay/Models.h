#pragma once
// The Gameplay scene's looks: the horse and rider models with the material changers their
// records paint through, and the course's track, fences, checkpoint arches, stalls and scenery.
// Colliders and race pieces are the builder's; these only add what is drawn.

#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}
namespace BRIXTOOLS::Utils {
class MaterialChanger;
}
namespace Game {
class CourseSO;
}

namespace scenes {

using ChangerRef = engine::Ref<BRIXTOOLS::Utils::MaterialChanger>;

void AddHorseModel(engine::SceneObject& horse, ChangerRef& skin, ChangerRef& hair);
void AddRiderModel(engine::SceneObject& rider, ChangerRef& skin, ChangerRef& hair);
void AddTrackModel(engine::SceneObject& ground, const Game::CourseSO& course);
void AddFenceModel(engine::SceneObject& fence, const Game::CourseSO& course, float lateral);
void AddCheckpointModel(engine::SceneObject& checkpoint, const Game::CourseSO& course, bool start, bool finish);
void AddStallModel(engine::SceneObject& stall, const Game::CourseSO& course);
void AddScenery(engine::SceneObject& scenery, const Game::CourseSO& course);

}  // namespace scenes
