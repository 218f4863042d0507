/*
 * Runs the shop's item buttons and dresses horses in what was chosen. The collections hold the
 * live unlock flags while each button holds a copy of its record, so a change goes into the
 * collection first and reaches the buttons through Refresh(). A click or a purchase passes on only
 * an index; Customization checks it, stores the item's name in the preferences and calls
 * CustomLook::ApplyAll(). Each CustomLook then reads the name back from the preferences and finds
 * the item in its own collections.
 */
#include "game/stable/Customization.h"

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenRect.h"
#include "game/core/BrixPlayerPrefs.h"
#include "game/racing/Horse.h"
#include "game/racing/RacerDataSO.h"
#include "game/racing/Rider.h"
#include "game/stable/Buyable.h"
#include "game/stable/MaterialChanger.h"

namespace Game {

using BRIXTOOLS::DataManagement::BrixPlayerPrefs;

// ---- one item button ---------------------------------------------------------------------------

void CustomizationItemUI::SetColorData(const UnlockableMaterialData& data, int itemIndex) {
  // The type must be set before UpdateUI(), which uses it to pick the record to show.
  customizationItemType = CustomizationItemType::Color;
  positionIndex = itemIndex;
  colorData = data;
  UpdateUI();
}

void CustomizationItemUI::SetWheelData(const UnlockableObject& data, int itemIndex) {
  positionIndex = itemIndex;
  customizationItemType = CustomizationItemType::Rim;
  wheelData = data;
  UpdateUI();
}

// Copies the fields both kinds of record have in common into locals, then fills whichever widgets
// are set. OnEnabled() can call this before a record was given, and then nothing is touched.
void CustomizationItemUI::UpdateUI() {
  engine::SpritePtr look;
  std::string name;
  int coins = 0, gems = 0;
  switch (customizationItemType) {
    case CustomizationItemType::Rim:
      if (!wheelData) return;
      isUnlocked = wheelData->isUnlocked;
      look = wheelData->icon;
      name = wheelData->name;
      coins = wheelData->coinsCost;
      gems = wheelData->gemsCost;
      break;
    case CustomizationItemType::Color:
      if (!colorData) return;
      isUnlocked = colorData->isUnlocked;
      look = colorData->icon;
      name = colorData->name;
      coins = colorData->coinsCost;
      gems = colorData->gemsCost;
      break;
    default:
      return;
  }
  if (engine::Image* i = icon.get()) i->sprite = look;
  if (engine::SceneObject* lock = lockedStatusObj.get()) lock->SetActive(!isUnlocked);
  // A locked item cannot be clicked to wear it; it is bought through the separate Buyable, which
  // gets its price just below.
  if (auto* button = GetComponent<engine::Button>()) button->interactable = isUnlocked;
  if (Buyable* b = buyable.get()) {
    b->coinsCost = coins;
    b->gemsCost = gems;
  }
  // 100 coins and 5 gems show as "100", then "+5 gems" on a second line; gems alone show as "5
  // gems"; with no gems the coin number stands alone, even when it is 0.
  if (engine::Text* t = priceText.get())
    t->SetText(gems > 0 ? (coins > 0 ? std::to_string(coins) + "\n+" + std::to_string(gems) + " gems"
                                     : std::to_string(gems) + " gems")
                        : std::to_string(coins));
  if (engine::Text* t = nameText.get()) t->SetText(name);
}

void CustomizationItemUI::OnClick() {
  if (!isUnlocked) return;
  Customization* shop = engine::World::Current().FindFirst<Customization>();
  if (!shop) return;
  if (customizationItemType == CustomizationItemType::Color) shop->SetColorIndex(positionIndex);
  else if (customizationItemType == CustomizationItemType::Rim) shop->SetWheelIndex(positionIndex);
}

// ---- the shop ----------------------------------------------------------------------------------

void Customization::LoadData() {
  // A stored flag replaces the one from the data only where an entry exists, so an item that the
  // data marks as unlocked stays so until something is stored for it.
  if (MaterialsCollection* c = colors.get())
    for (UnlockableMaterialData& item : *c->items)
      if (BrixPlayerPrefs::HasBool(CustomizationKeys::ColourUnlocked(item.name)))
        item.isUnlocked = BrixPlayerPrefs::LoadBool(CustomizationKeys::ColourUnlocked(item.name));
  if (ObjectsCollection* w = wheels.get())
    for (UnlockableObject& item : *w->items)
      if (BrixPlayerPrefs::HasBool(CustomizationKeys::WearableUnlocked(item.name)))
        item.isUnlocked = BrixPlayerPrefs::LoadBool(CustomizationKeys::WearableUnlocked(item.name));
}

void Customization::OnCreated() {
  // Flags are loaded before building because Build() ends in Refresh(), which copies them into the
  // buttons.
  LoadData();
  Build();
}

void Customization::OnEnabled() {
  LoadData();
  Refresh();
}

namespace {

// Builds one button for each item of a collection and appends it to `items` in collection order.
// Refresh() relies on that order, since it pairs button i with record i. A missing template,
// collection or container builds nothing.
template <class Collection>
void BuildInto(const engine::Template& t, Collection* collection, engine::SceneObject* content,
               std::vector<engine::Ref<CustomizationItemUI>>& items, engine::Vec2 cell, int columns,
               const engine::Ref<Customization>& shop, CustomizationItemType type) {
  if (!t || !collection || !content) return;
  for (int i = 0; i < collection->count(); ++i) {
    engine::SceneObject& o = engine::Instantiate(t, content);
    CustomizationItemUI* item = o.GetComponentInChildren<CustomizationItemUI>(true);
    if (!item) {
      engine::Log::Error("Customization: the item template {} has no item button", t.name);
      return;
    }
    if (auto* rect = o.GetComponent<engine::ScreenRect>()) {
      rect->anchorMin = rect->anchorMax = {0.0f, 1.0f};
      rect->pivot = {0.0f, 1.0f};
      // Fills rows from the left, with y falling because the anchor is the top edge. With 4
      // columns and cells of 120 by 150, item 5 lands in column 1 of row 1, at (120, -150).
      rect->anchoredPosition = {cell.x * float(i % columns), -cell.y * float(i / columns)};
    }
    if (auto* button = item->GetComponent<engine::Button>()) {
      engine::Ref<CustomizationItemUI> ref(item);
      button->onClick.Add(ref, [ref] { ref->OnClick(); });
    }
    if (Buyable* b = item->buyable.get())
      b->onBuy.Add(shop, [shop, type, i] {
        if (Customization* s = shop.get()) s->Unlock(type, i);
      });
    items.emplace_back(item);
  }
}

}  // namespace

// Appends to the button lists, so it must run once per shop; a second call would double the
// buttons.
void Customization::Build() {
  engine::Ref<Customization> self(this);
  BuildInto(stuntCarColorItemUITemplate, colors.get(), colorsContent.get(), colorItems, cellSize, columns, self,
            CustomizationItemType::Color);
  BuildInto(stuntCarWheelItemUITemplate, wheels.get(), wheelsContent.get(), wheelItems, cellSize, columns, self,
            CustomizationItemType::Rim);
  Refresh();
}

// Hands every button a fresh copy of its record and marks the one whose name is stored as the
// choice. Needed after a change to the unlock flags or to the choice, as the buttons don't watch
// either.
void Customization::Refresh() {
  std::string colour = BrixPlayerPrefs::LoadString(CustomizationKeys::kChosenColour);
  std::string worn = BrixPlayerPrefs::LoadString(CustomizationKeys::kChosenWearable);
  for (std::size_t i = 0; i < colorItems.size(); ++i) {
    CustomizationItemUI* item = colorItems[i].get();
    if (!item || !colors || int(i) >= colors->count()) continue;
    const UnlockableMaterialData& data = (*colors->items)[i];
    item->SetColorData(data, int(i));
    if (engine::SceneObject* mark = item->selectedStatusObj.get()) mark->SetActive(data.name == colour);
  }
  for (std::size_t i = 0; i < wheelItems.size(); ++i) {
    CustomizationItemUI* item = wheelItems[i].get();
    if (!item || !wheels || int(i) >= wheels->count()) continue;
    const UnlockableObject& data = (*wheels->items)[i];
    item->SetWheelData(data, int(i));
    if (engine::SceneObject* mark = item->selectedStatusObj.get()) mark->SetActive(data.name == worn);
  }
}

void Customization::SetColorIndex(int index) {
  if (!colors || index < 0 || index >= colors->count()) return;
  const UnlockableMaterialData& item = (*colors->items)[std::size_t(index)];
  // The flag is read from the collection, not from the button, whose copy may be older.
  if (!item.isUnlocked) return;
  ToggleWorn(CustomizationKeys::kChosenColour, item.name);
}

void Customization::SetWheelIndex(int index) {
  if (!wheels || index < 0 || index >= wheels->count()) return;
  const UnlockableObject& item = (*wheels->items)[std::size_t(index)];
  if (!item.isUnlocked) return;
  ToggleWorn(CustomizationKeys::kChosenWearable, item.name);
}

void Customization::ToggleWorn(const char* choiceKey, const std::string& name) {
  bool worn = BrixPlayerPrefs::LoadString(choiceKey) == name;
  // Choosing "Red" while "Red" is stored saves an empty name, which means no choice; choosing
  // "Blue" instead simply replaces it.
  BrixPlayerPrefs::SaveString(worn ? std::string() : name, choiceKey);
  BrixPlayerPrefs::Save();
  Refresh();
  // Must follow the save, because each look reads its choice from the preferences.
  CustomLook::ApplyAll();
  onChanged.Invoke();
}

// Marks the item as bought in the collection and the store, then wears it through the same path as
// a click. The flag has to be set first, since SetColorIndex() and SetWheelIndex() refuse locked
// items. An index out of range does nothing.
void Customization::Unlock(CustomizationItemType type, int index) {
  if (type == CustomizationItemType::Color && colors && index >= 0 && index < colors->count()) {
    UnlockableMaterialData& item = (*colors->items)[std::size_t(index)];
    item.isUnlocked = true;
    BrixPlayerPrefs::SaveBool(true, CustomizationKeys::ColourUnlocked(item.name));
    // The choice may already name this item from before it was unlocked; ToggleWorn() would then
    // see it as worn and take it off.
    if (BrixPlayerPrefs::LoadString(CustomizationKeys::kChosenColour) == item.name)
      BrixPlayerPrefs::SaveString("", CustomizationKeys::kChosenColour);  // so the choice below wears it
    SetColorIndex(index);
  } else if (type == CustomizationItemType::Rim && wheels && index >= 0 && index < wheels->count()) {
    UnlockableObject& item = (*wheels->items)[std::size_t(index)];
    item.isUnlocked = true;
    BrixPlayerPrefs::SaveBool(true, CustomizationKeys::WearableUnlocked(item.name));
    if (BrixPlayerPrefs::LoadString(CustomizationKeys::kChosenWearable) == item.name)
      BrixPlayerPrefs::SaveString("", CustomizationKeys::kChosenWearable);
    SetWheelIndex(index);
  }
}

// ---- the look on a horse -----------------------------------------------------------------------

const std::string& CustomLook::ChosenColourName() const {
  return chosenName_.Get([] { return BrixPlayerPrefs::LoadString(CustomizationKeys::kChosenColour); });
}

// Gives null when there is no collection, no choice, no item of that name, or the item is locked.
// Callers take null as no chosen colour.
engine::MaterialPtr CustomLook::Chosen() const {
  if (!colors) return nullptr;
  const std::string& name = ChosenColourName();
  if (name.empty()) return nullptr;
  for (const UnlockableMaterialData& item : *colors->items)
    if (item.name == name && item.isUnlocked) return item.material;
  return nullptr;
}

void CustomLook::Apply() {
  engine::MaterialPtr colour = Chosen();
  Horse* h = horse.get();
  Rider* rider = h ? h->rider.get() : nullptr;
  if (colour && rider && rider->skinMaterialChanger) rider->skinMaterialChanger->ChangeMaterial(colour);
  if (BRIXTOOLS::Utils::MaterialChanger* c = cloth.get()) {
    // Without a chosen colour the cloth goes back to ownCloth; if that is null too, it keeps its
    // present material.
    engine::MaterialPtr m = colour ? colour : ownCloth;
    if (m) c->ChangeMaterial(m);
  }

  std::string wanted = wheels ? BrixPlayerPrefs::LoadString(CustomizationKeys::kChosenWearable) : std::string();
  const UnlockableObject* item = nullptr;
  if (wheels)
    for (const UnlockableObject& w : *wheels->items)
      if (w.name == wanted && w.isUnlocked) item = &w;
  // A name that is unknown or still locked counts as no choice, so whatever was worn before comes
  // off.
  if (!item) wanted.clear();
  // Nothing to do if the same name is wanted and its object exists. A wanted name without an
  // object goes on, so an item that could not be built for lack of a wearSlot is tried again at
  // the next Apply().
  if (wanted == worn_ && (wanted.empty() || wornObject_)) return;
  if (engine::SceneObject* old = wornObject_.get()) engine::Destroy(*old);
  wornObject_ = nullptr;
  worn_ = wanted;
  if (item && item->wheel && wearSlot) wornObject_ = &engine::Instantiate(item->wheel, wearSlot.get());
}

void CustomLook::OnLateFrame() {
  Horse* h = horse.get();
  Rider* rider = h ? h->rider.get() : nullptr;
  // A horse shown in the stable brings its own rider's looks; the chosen colour then goes over them.
  if (RacerDataSO* record = h ? h->racerData.get() : nullptr; record && rider && dressed_.get() != record) {
    // Remembering the record makes UpdateRider() run once for each change of record instead of
    // every frame.
    dressed_ = record;
    rider->UpdateRider(RiderData(record->riderData));
    // Comes after UpdateRider() so that the chosen colour ends up on top.
    Apply();
  }
  // The horse's own record repaints the rider when the horse changes; put the chosen colour back.
  engine::MaterialPtr colour = Chosen();
  if (!colour || !rider || !rider->skinMaterialChanger) return;
  BRIXTOOLS::Utils::MaterialChanger& silks = *rider->skinMaterialChanger;
  engine::MeshRenderer* first = silks.renderers.empty() ? nullptr : silks.renderers.front().get();
  // Only the first material of the first renderer is compared; if it isn't the chosen one, the
  // whole look is applied again. A rider without renderers or materials is left alone.
  if (first && !first->materials().empty() && first->materials().front() != colour) Apply();
}

void CustomLook::ApplyAll() {
  for (CustomLook* look : engine::World::Current().FindAll<CustomLook>()) look->Apply();
}

}  // namespace Game
