#include "scenes/gameplay/Models.h"

#include "engine/scene/SceneObject.h"
#include "game/racing/CourseSO.h"
#include "game/stable/MaterialChanger.h"

namespace scenes {

using BRIXTOOLS::Utils::MaterialChanger;

void AddHorseModel(engine::SceneObject& horse, ChangerRef& skin, ChangerRef& hair) {
  skin = horse.CreateChild("BodySkin").AddComponent<MaterialChanger>();
  hair = horse.CreateChild("ManeHair").AddComponent<MaterialChanger>();
}

void AddRiderModel(engine::SceneObject& rider, ChangerRef& skin, ChangerRef& hair) {
  skin = rider.CreateChild("RiderSkin").AddComponent<MaterialChanger>();
  hair = rider.CreateChild("RiderHair").AddComponent<MaterialChanger>();
}

void AddTrackModel(engine::SceneObject&, const Game::CourseSO&) {}
void AddFenceModel(engine::SceneObject&, const Game::CourseSO&, float) {}
void AddCheckpointModel(engine::SceneObject&, const Game::CourseSO&, bool, bool) {}
void AddStallModel(engine::SceneObject&, const Game::CourseSO&) {}
void AddScenery(engine::SceneObject&, const Game::CourseSO&) {}

}  // namespace scenes
