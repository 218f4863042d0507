#pragma once
// The customization shop's records and their collections. A colour dresses the rider's silks and
// the horse's saddle cloth as one set; an object ("rim") is something the horse wears, such as a
// blanket or a bridle rosette, built from a model template. Every item has a name, which its
// stored entries use, and a price in coins and gems for when it is locked.
//
// Stored entries (typed store): bool "colourUnlocked:" + name and "wearableUnlocked:" + name once
// bought; string "chosenColour" and "chosenWearable", the names of the items worn (missing or
// empty: the horse's own silks, nothing worn).

#include <functional>
#include <string>

#include "engine/render/Material.h"
#include "engine/scene/Template.h"
#include "game/core/BaseCollectionSO.h"

namespace Game {

struct UnlockableMaterialData {
  engine::SpritePtr icon;
  std::string name;
  engine::MaterialPtr material;
  int coinsCost = 0;
  int gemsCost = 0;
  bool isUnlocked = false;

  bool operator==(const UnlockableMaterialData& o) const { return name == o.name; }
};

struct UnlockableObject {
  engine::SpritePtr icon;
  std::string name;
  engine::Template wheel;  // the model worn
  int coinsCost = 0;
  int gemsCost = 0;
  bool isUnlocked = false;

  bool operator==(const UnlockableObject& o) const { return name == o.name; }
};

// {"type": "MaterialsCollection", "items": [{"name", "color": [r, g, b], "coins"?, "gems"?,
// "isUnlocked"?}]}; the icon is a swatch of the colour.
class MaterialsCollection : public BRIXTOOLS::Collections::BaseCollectionSO<UnlockableMaterialData> {
 protected:
  UnlockableMaterialData ReadItem(const engine::JsonNode& node) const override;
};

// {"type": "ObjectsCollection", "items": [{"name", "model", "icon": [r, g, b], "coins"?, "gems"?,
// "isUnlocked"?}]}; "model" names a wearable model the scenes register.
class ObjectsCollection : public BRIXTOOLS::Collections::BaseCollectionSO<UnlockableObject> {
 protected:
  UnlockableObject ReadItem(const engine::JsonNode& node) const override;
};

// The scenes know how to build the models; the game only names them.
void RegisterWearableModel(const std::string& model, std::function<void(engine::SceneObject&)> build);
bool HasWearableModel(const std::string& model);

namespace CustomizationKeys {
std::string ColourUnlocked(const std::string& name);
std::string WearableUnlocked(const std::string& name);
inline constexpr const char* kChosenColour = "chosenColour";
inline constexpr const char* kChosenWearable = "chosenWearable";
}  // namespace CustomizationKeys

}  // namespace Game
