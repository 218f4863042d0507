#pragma once
// The customization shop: item buttons built from the colour and object collections, a lock with
// a price on the items not yet bought, and the choice applied at once to the horse in the stable
// and remembered for the races (see CustomizationData.h for the stored entries).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/toolkit/Events.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/store/CachedPreference.h"
#include "game/stable/CustomizationData.h"
#include "game/toolkit/BrixUIElement.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine
namespace BRIXTOOLS::Utils {
class MaterialChanger;
}

namespace Game {

class Buyable;
class Customization;
class Horse;
class RacerDataSO;

enum class CustomizationItemType { Color = 0, Rim = 1 };

class CustomizationItemUI : public BRIXTOOLS::UI::BrixUIElement {
 public:
  CustomizationItemType customizationItemType = CustomizationItemType::Color;
  engine::Ref<engine::Image> icon;
  bool isUnlocked = false;
  int positionIndex = 0;
  engine::Ref<engine::SceneObject> lockedStatusObj;
  engine::Ref<engine::SceneObject> selectedStatusObj;
  std::optional<UnlockableObject> wheelData;  // copies of the records, given at each refresh
  std::optional<UnlockableMaterialData> colorData;
  engine::Ref<Buyable> buyable;        // optional: the lock's buy button
  engine::Ref<engine::Text> priceText;  // optional: the lock's price
  engine::Ref<engine::Text> nameText;   // optional

  void SetColorData(const UnlockableMaterialData& data, int itemIndex);
  void SetWheelData(const UnlockableObject& data, int itemIndex);
  void UpdateUI();
  void OnClick();  // bound to the button on the same object

  void OnEnabled() override { UpdateUI(); }
};

class Customization : public engine::Component {
 public:
  engine::Template stuntCarColorItemUITemplate;  // builds an object with a CustomizationItemUI
  engine::Ref<MaterialsCollection> colors;
  engine::Ref<engine::SceneObject> colorsContent;
  engine::Template stuntCarWheelItemUITemplate;
  engine::Ref<ObjectsCollection> wheels;
  engine::Ref<engine::SceneObject> wheelsContent;
  // How the built buttons are laid out in their containers, from the top left.
  engine::Vec2 cellSize{120.0f, 150.0f};
  int columns = 4;
  VoidEvent onChanged;  // after a purchase or a choice

  std::vector<engine::Ref<CustomizationItemUI>> colorItems;
  std::vector<engine::Ref<CustomizationItemUI>> wheelItems;

  void LoadData();               // unlock flags from the store into the collections
  void SetColorIndex(int index);  // wear that colour; the worn one again: the horse's own silks
  void SetWheelIndex(int index);  // wear that object; the worn one again: take it off
  void Unlock(CustomizationItemType type, int index);  // after a purchase; then wears it
  void Refresh();

  void OnCreated() override;
  void OnEnabled() override;

 private:
  void Build();
  // Saves `name` as the choice under `choiceKey`, or no choice when it is the one worn already,
  // and dresses every horse at once.
  void ToggleWorn(const char* choiceKey, const std::string& name);
};

// On a horse in the stable or the race: dresses the rider and the horse in the chosen colour and
// object. It repaints when the horse's own looks were painted over it.
class CustomLook : public engine::Component {
 public:
  engine::Ref<MaterialsCollection> colors;
  engine::Ref<ObjectsCollection> wheels;
  engine::Ref<Horse> horse;
  engine::Ref<BRIXTOOLS::Utils::MaterialChanger> cloth;  // the saddle cloth
  engine::MaterialPtr ownCloth;                          // worn without a chosen colour
  engine::Ref<engine::SceneObject> wearSlot;             // the worn object's parent

  void Apply();
  static void ApplyAll();  // every look in the loaded scenes

  void OnStarted() override { Apply(); }
  void OnLateFrame() override;

 private:
  engine::MaterialPtr Chosen() const;
  const std::string& ChosenColourName() const;  // the stored choice, read again after a store write
  mutable engine::CachedPreference<std::string> chosenName_;
  engine::Ref<RacerDataSO> dressed_;  // the record whose rider was last put on
  std::string worn_;
  engine::Ref<engine::SceneObject> wornObject_;
};

}  // namespace Game
