/*
 * Ties a rider model to its horse and paints it with that horse's rider record. Enabling goes from
 * the rider found among the children to its mount and on to the horse, registers there, then
 * paints; without a horse it logs an error and stops.
 */
#include "game/racing/Rider.h"

#include "engine/core/Log.h"
#include "engine/packages/locomotion/MountedRider.h"
#include "engine/scene/SceneObject.h"
#include "game/racing/Horse.h"
#include "game/racing/LookPainting.h"
#include "game/racing/RacerDataSO.h"
#include "game/stable/MaterialChanger.h"

namespace Game {

void Rider::OnEnabled() {
  rider = sceneObject().GetComponentInChildren<engine::MountedRider>();
  engine::SceneObject* mount = rider ? rider->mount() : nullptr;
  horse = mount ? mount->GetComponentInChildren<Horse>() : nullptr;
  if (!horse) {
    engine::Log::Error("Rider on {}: not mounted on a horse", sceneObject().name());
    return;
  }
  horse->SetRider(this);
  // A horse without a racer record leaves the rider's look unchanged.
  if (RacerDataSO* record = horse->racerData.get()) UpdateRider(RiderData(record->riderData));
}

void Rider::UpdateRider(const RiderData& riderData) {
  Paint(skinMaterialChanger.get(), riderData.skin, sceneObject(), "skin");
  if (hairMaterialChanger) hairMaterialChanger->ChangeMaterial(riderData.hair);
}

void Rider::ValidateReferences() {
  // One missing changer is enough to start the search.
  if (skinMaterialChanger && hairMaterialChanger) return;
  FindChangersByName(sceneObject(), skinMaterialChanger, hairMaterialChanger);
}

}  // namespace Game
