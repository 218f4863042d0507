// The customization shop: item buttons from the collections, locks, purchase through a Buyable,
// and the choice worn by the horse and remembered in the store.

#include <gtest/gtest.h>

#include "engine/assets/AssetLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenRect.h"
#include "game/core/BrixPlayerPrefs.h"
#include "game/racing/PlayerHorse.h"
#include "game/racing/RaceFixture.h"
#include "game/racing/Rider.h"
#include "game/stable/Buyable.h"
#include "game/stable/Customization.h"
#include "game/stable/MaterialChanger.h"

namespace {

using BRIXTOOLS::DataManagement::BrixPlayerPrefs;
using engine::SceneObject;

// Red starts unlocked, Royal is locked behind 150 coins, and Rosette needs both 50 coins and 1
// gem. Leaving out isUnlocked means locked. The tests address items by their position here, so Red
// is colour 0, Royal is colour 1 and Rosette is wheel item 0; reordering them breaks the tests.
constexpr const char* kShopData = R"({"assets": [
  {"type": "MaterialsCollection", "name": "Silks", "items": [
    {"name": "Red", "color": [0.8, 0.1, 0.1], "isUnlocked": true},
    {"name": "Royal", "color": [0.1, 0.2, 0.8], "coins": 150}]},
  {"type": "ObjectsCollection", "name": "Wearables", "items": [
    {"name": "Rosette", "model": "TestRosette", "icon": [1, 0.8, 0.2], "coins": 50, "gems": 1}]}
]})";

// The shop and the look worn by the horse are given the same two collections, so an unlock made
// through one is visible to the other.
class CustomizationTest : public race_fixture::RaceFixture {
 protected:
  void SetUp() override {
    RaceFixture::SetUp();
    // The type names must be registered before the text is loaded, because the "type" fields in
    // the data refer to them.
    app().assets().RegisterType<Game::MaterialsCollection>("MaterialsCollection");
    app().assets().RegisterType<Game::ObjectsCollection>("ObjectsCollection");
    app().assets().LoadText(kShopData, "shop.json");
    colours = app().assets().Find<Game::MaterialsCollection>("Silks");
    wearables = app().assets().Find<Game::ObjectsCollection>("Wearables");
    // Rosette's "model" field names this builder. The child it adds is what the wearing test
    // searches for.
    Game::RegisterWearableModel("TestRosette", [](SceneObject& o) { o.CreateChild("RosettePetals"); });
  }

  // An item button like the stable's: icon, lock with a buy button, selection mark.
  static engine::Template ItemTemplate() {
    // The icon is the Image on the button itself, while the lock and the selection mark are
    // children that can be shown and hidden on their own. The Buyable sits on the lock, so it goes
    // out of sight together with it once the item is bought.
    return {"Item", [](SceneObject& o) {
              o.AddComponent<engine::ScreenRect>();
              o.AddComponent<engine::Image>();
              o.AddComponent<engine::Button>();
              auto& item = o.AddComponent<Game::CustomizationItemUI>();
              item.icon = o.GetComponent<engine::Image>();
              SceneObject& lock = o.CreateChild("Lock");
              item.lockedStatusObj = lock;
              item.buyable = lock.AddComponent<Game::Buyable>();
              item.selectedStatusObj = o.CreateChild("Chosen");
            }};
  }

  Game::Customization& Shop() {
    horse = &MakeStable(1);
    // The shop and the look are wired completely inside one batch. The two steps after it give
    // them frames to start in, so callers get a shop whose buttons already exist.
    world().BeginBatch();
    SceneObject& o = Create("Shop");
    auto& shop = o.AddComponent<Game::Customization>();
    shop.colors = colours;
    shop.wheels = wearables;
    shop.stuntCarColorItemUITemplate = ItemTemplate();
    shop.stuntCarWheelItemUITemplate = ItemTemplate();
    shop.colorsContent = o.CreateChild("Colours");
    shop.wheelsContent = o.CreateChild("Wearables");
    SceneObject& lookObject = horse->sceneObject().CreateChild("Look");
    look = &lookObject.AddComponent<Game::CustomLook>();
    look->colors = colours;
    look->wheels = wearables;
    look->horse = *horse;
    look->wearSlot = horse->sceneObject().CreateChild("WearSlot");
    world().EndBatch();
    Step(2);
    return shop;
  }
  // The instance is dereferenced without a check, so a GameManager has to exist before a test asks
  // for the wallet. The tests call Shop() first.
  Game::GameManager& wallet() { return *Game::QuietInstance<Game::GameManager>(); }
  // Returns the shared material now painted on the rider. The tests compare it by pointer with a
  // collection item's material, so an equal-looking copy would not pass.
  engine::MaterialPtr Silks() { return race_fixture::PaintedLook(*horse->rider->skinMaterialChanger); }

  Game::MaterialsCollection* colours = nullptr;
  Game::ObjectsCollection* wearables = nullptr;
  Game::PlayerHorse* horse = nullptr;
  Game::CustomLook* look = nullptr;
};

// Red and Royal show the two opposite states: no lock and a live button, against a visible lock
// and a dead one. Prices and the icon's colour have to arrive from the data, such as Royal's blue
// of 0.8.
TEST_F(CustomizationTest, ButtonsAreBuiltFromTheCollectionsWithLocksOnWhatIsNotBought) {
  auto& shop = Shop();
  ASSERT_EQ(shop.colorItems.size(), 2u);
  ASSERT_EQ(shop.wheelItems.size(), 1u);
  Game::CustomizationItemUI& red = *shop.colorItems[0];
  Game::CustomizationItemUI& royal = *shop.colorItems[1];
  EXPECT_FALSE(red.lockedStatusObj->activeSelf());
  EXPECT_TRUE(red.GetComponent<engine::Button>()->interactable);
  EXPECT_TRUE(royal.lockedStatusObj->activeSelf());
  EXPECT_FALSE(royal.GetComponent<engine::Button>()->interactable);
  EXPECT_EQ(royal.buyable->coinsCost, 150);
  EXPECT_EQ(shop.wheelItems[0]->buyable->gemsCost, 1);
  EXPECT_EQ(royal.icon->sprite->color.b, 0.8f);
}

// The unlocked flag and the visible lock contradict each other here, so an UpdateUI() that
// refreshed either one, or gave the icon a sprite, would be noticed.
TEST_F(CustomizationTest, ARimButtonWithoutARecordKeepsItsLook) {
  SceneObject& o = Create("Lonely");
  o.AddComponent<engine::Image>();
  auto& item = o.AddComponent<Game::CustomizationItemUI>();
  item.icon = o.GetComponent<engine::Image>();
  item.lockedStatusObj = o.CreateChild("Lock");
  Step();
  item.customizationItemType = Game::CustomizationItemType::Rim;
  item.isUnlocked = true;
  item.UpdateUI();
  EXPECT_TRUE(item.isUnlocked);
  EXPECT_TRUE(item.lockedStatusObj->activeSelf());
  EXPECT_EQ(item.icon->sprite, nullptr);
}

// One Buy() has to do everything: take 150 of the 200 coins, store the unlock and the choice, swap
// the lock for the selection mark, and paint the rider without waiting for a frame.
TEST_F(CustomizationTest, BuyingALockedColourUnlocksItForGoodAndDressesTheRiderAtOnce) {
  auto& shop = Shop();
  wallet().SetCurrentCoins(200);
  shop.colorItems[1]->buyable->Buy();
  EXPECT_EQ(wallet().currentCoins(), 50);
  EXPECT_TRUE(BrixPlayerPrefs::LoadBool(Game::CustomizationKeys::ColourUnlocked("Royal")));
  EXPECT_EQ(BrixPlayerPrefs::LoadString(Game::CustomizationKeys::kChosenColour), "Royal");
  EXPECT_FALSE(shop.colorItems[1]->lockedStatusObj->activeSelf());
  EXPECT_TRUE(shop.colorItems[1]->selectedStatusObj->activeSelf());
  EXPECT_EQ(Silks(), (*colours->items)[1].material);

  // A later run finds it bought and worn.
  (*colours->items)[1].isUnlocked = false;
  // The flag in memory was just cleared, so it can only become true again from the unlock that
  // Buy() stored.
  shop.LoadData();
  EXPECT_TRUE((*colours->items)[1].isUnlocked);
}

// With 100 coins against a price of 150, nothing may change: no part of the price is taken, and
// the colour is neither unlocked nor chosen.
TEST_F(CustomizationTest, AShortWalletBuysNothing) {
  auto& shop = Shop();
  wallet().SetCurrentCoins(100);
  shop.colorItems[1]->buyable->Buy();
  EXPECT_EQ(wallet().currentCoins(), 100);
  EXPECT_FALSE((*colours->items)[1].isUnlocked);
  EXPECT_TRUE(BrixPlayerPrefs::LoadString(Game::CustomizationKeys::kChosenColour).empty());
}

// Choosing works as a toggle. Locked Royal is refused, Red is stored on the first call, and the
// same index again clears the stored name, which is how wearing nothing is recorded.
TEST_F(CustomizationTest, ALockedItemCannotBeWornAndTheWornOneAgainTakesItOff) {
  auto& shop = Shop();
  shop.SetColorIndex(1);
  EXPECT_TRUE(BrixPlayerPrefs::LoadString(Game::CustomizationKeys::kChosenColour).empty());
  shop.SetColorIndex(0);
  EXPECT_EQ(BrixPlayerPrefs::LoadString(Game::CustomizationKeys::kChosenColour), "Red");
  shop.SetColorIndex(0);
  EXPECT_TRUE(BrixPlayerPrefs::LoadString(Game::CustomizationKeys::kChosenColour).empty());
}

TEST_F(CustomizationTest, AWornObjectIsBuiltOnTheHorseAndTakenOffAgain) {
  auto& shop = Shop();
  // The wallet holds exactly Rosette's price in both currencies.
  wallet().SetCurrentCoins(50);
  wallet().SetCurrentGems(1);
  shop.wheelItems[0]->buyable->Buy();
  SceneObject& slot = *look->wearSlot;
  ASSERT_EQ(slot.childCount(), 1u);
  EXPECT_NE(slot.child(0).FindChild("RosettePetals"), nullptr);
  // Buying already put the item on, so choosing the same index again takes it off. The slot is
  // counted a frame later.
  shop.SetWheelIndex(0);
  Step();
  EXPECT_EQ(slot.childCount(), 0u);
}

TEST_F(CustomizationTest, TheChosenColourComesBackAfterTheHorsesOwnLooksArePaintedOverIt) {
  auto& shop = Shop();
  shop.SetColorIndex(0);
  // Paints over the chosen colour without telling the shop. One frame later the look must have put
  // Red's material back by itself.
  horse->rider->skinMaterialChanger->ChangeMaterial(race_fixture::Look("Jersey"));
  Step();
  EXPECT_EQ(Silks(), (*colours->items)[0].material);
}

// The look reads the choice from the store again after any write, so a choice stored elsewhere
// (another screen, a restored save) is worn from the next frame.
TEST_F(CustomizationTest, AColourChosenInTheStoreIsWornFromTheNextFrame) {
  auto& shop = Shop();
  shop.SetColorIndex(0);
  Step();
  ASSERT_EQ(Silks(), (*colours->items)[0].material);
  (*colours->items)[1].isUnlocked = true;
  // This write bypasses the shop, so the look can learn of the new choice only from the store.
  // Royal was unlocked directly beforehand, with no purchase involved.
  BrixPlayerPrefs::SaveString((*colours->items)[1].name, Game::CustomizationKeys::kChosenColour);
  Step();
  EXPECT_EQ(Silks(), (*colours->items)[1].material);
}

}  // namespace
