/*
 * Marks props for saving and builds the manager that loads and saves their places. KeepPlace must
 * run on a movable prop before AddPlacesSaver, which looks for marked movables just once and hooks
 * a save to each one's onPlaced.
 */
#include "scenes/decor/SavedPlaces.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/core/BrixSaveSystem.h"
#include "game/core/GameDataManager.h"
#include "game/core/GenericSaveableObject.h"
#include "game/core/SaveableEntity.h"
#include "scenes/decor/Movable.h"

namespace scenes::decor {

using BRIXTOOLS::Core::GameDataManager;
namespace saves = BRIXTOOLS::DataManagement::SaveSystem;

void KeepPlace(engine::SceneObject& o, const std::string& id) {
  o.AddComponent<saves::SaveableEntity>().uniqueIdentifier = id;
  o.AddComponent<saves::GenericSaveableObject>();
}

GameDataManager& AddPlacesSaver(engine::Scene& scene) {
  engine::SceneObject& o = scene.CreateObject("PlacesSaver");
  o.SetActive(false);  // the saver below must be there before the manager is enabled
  auto& manager = o.AddComponent<GameDataManager>();
  o.CreateChild("SaveSystem").AddComponent<saves::BrixSaveSystem>().saveFilePath = kSaveFile;
  manager.autoLoad = true;
  manager.autoSave = true;
  o.SetActive(true);
  // A prop set down is saved at once.
  engine::Ref<GameDataManager> saver(&manager);
  // The search covers the whole world, so props of other scenes are passed over, as are movables
  // without a marker; neither triggers a save through this manager.
  for (Movable* m : engine::World::Current().FindAll<Movable>(true))
    if (m->sceneObject().scene() == &scene && m->GetComponent<saves::SaveableEntity>())
      m->onPlaced.Add(saver, [saver] { saver->Save(); });
  return manager;
}

}  // namespace scenes::decor
