/*
 * Builds the stable screen: a card on the left with a tab bar, one panel per tab and a Back
 * button. BuildStableScreen makes the frame, and a builder for each tab adds the game component
 * that does the work and hands it the widgets it fills. Clicks travel back through OnClick to
 * those components, while HorseNameplate and RecordCard refresh their labels by polling.
 * StableScreenParts carries pointers to the root, the horse selection and the main buttons out to
 * the caller.
 */
#include "scenes/mainmenu/StableScreen.h"

#include <memory>

#include "engine/assets/AssetLibrary.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenRect.h"
#include "game/racing/PlayerHorse.h"
#include "game/racing/RacerDataSO.h"
#include "game/stable/Buyable.h"
#include "game/stable/Customization.h"
#include "game/stable/HorseSelection.h"
#include "game/stable/TabGroup.h"
#include "scenes/gameplay/RunReport.h"
#include "scenes/mainmenu/MenuFlow.h"
#include "scenes/mainmenu/StableCards.h"
#include "scenes/ui/Layout.h"
#include "scenes/ui/MenuNavigator.h"

namespace scenes {

using engine::Color;
using engine::Ref;
using engine::SceneObject;
using engine::Vec2;
namespace colors = ui::colors;

namespace {

// The tab bar, the tab widths and the panels are worked out from the width, so they follow a
// change here; the offsets inside the panels are fixed numbers and do not.
constexpr float kCardWidth = 460.0f, kCardHeight = 610.0f;

// Bind a button to a call on a component, skipped once the component is gone.
template <class T, class F>
void OnClick(engine::Button& b, T& target, F call) {
  Ref<T> ref(&target);
  // The closure holds a Ref rather than the plain reference, because a button can outlive its
  // target; the Ref then gives null and the click does nothing.
  b.onClick.Add(ref, [ref, call] {
    if (T* t = ref.get()) call(*t);
  });
}

// A caption on the left, a value on the right; returns the value.
engine::Text& Row(SceneObject& parent, const std::string& name, const std::string& caption, float y) {
  // y counts down from the panel's top edge, so it is negative. Rows are 36 high and the callers
  // space them 40 apart, which leaves a gap of 4.
  ui::Label(parent, name + "Caption", caption, {0, 1}, {0, 1}, {24, y}, {200, 36}, 24, engine::TextAlign::MiddleLeft);
  return ui::Label(parent, name, "-", {1, 1}, {1, 1}, {-24, y}, {180, 36}, 26, engine::TextAlign::MiddleRight,
                   colors::kGold);
}

// Makes the horse browser. HorseSelection gets the stat labels and the four buttons, and does the
// paging, buying and selecting; the nameplate on the same panel reads the player's horse by
// itself. The same buttons also go into parts, for use outside this screen.
SceneObject& HorsesTab(SceneObject& panel, StableScreenParts& parts) {
  auto& selection = panel.AddComponent<Game::HorseSelection>();
  auto& plate = panel.AddComponent<HorseNameplate>();
  plate.name = ui::Label(panel, "Name", "", {0.5f, 1}, {0.5f, 1}, {0, -10}, {420, 50}, 38);
  plate.status = ui::Label(panel, "Status", "", {0.5f, 1}, {0.5f, 1}, {0, -58}, {420, 30}, 20,
                           engine::TextAlign::MiddleCenter, {0.8f, 0.9f, 1.0f, 1.0f});
  selection.priceText = Row(panel, "Price", "Price (coins)", -100);
  selection.levelText = Row(panel, "Level", "Level", -140);
  selection.healthText = Row(panel, "Health", "Health", -180);
  selection.loveText = Row(panel, "Love", "Love", -220);

  engine::Button& previous = ui::MakeButton(panel, "Previous", "< Previous", {0, 1}, {0, 1}, {24, -280}, {190, 56},
                                            colors::kQuiet, 24);
  engine::Button& next = ui::MakeButton(panel, "Next", "Next >", {1, 1}, {1, 1}, {-24, -280}, {190, 56},
                                        colors::kQuiet, 24);
  engine::Button& buy = ui::MakeButton(panel, "Buy", "Buy", {0, 1}, {0, 1}, {24, -356}, {190, 64}, colors::kGold, 28);
  ui::ButtonLabel(buy)->color = Color::Black();
  engine::Button& select = ui::MakeButton(panel, "Select", "Select", {1, 1}, {1, 1}, {-24, -356}, {190, 64},
                                          colors::kGo, 28);
  selection.previousButton = previous;
  selection.nextButton = next;
  selection.buyButton = buy;
  selection.selectButton = select;
  OnClick(previous, selection, [](Game::HorseSelection& s) { s.ShowPreviousHorse(); });
  OnClick(next, selection, [](Game::HorseSelection& s) { s.ShowNextHorse(); });
  // A horse bought goes into the run's record of purchases.
  OnClick(buy, selection, [](Game::HorseSelection& s) {
    Game::PlayerHorse* horse = s.playerHorse();
    Game::RacerDataSO* record = horse ? horse->racerData.get() : nullptr;
    // The lock must be read before Buy, as it is the change from locked to unlocked that proves a
    // purchase. A refused purchase leaves the horse locked, and one already owned was never
    // locked, so neither is recorded. With no record wasLocked is false, which also keeps the
    // later check from reading a null pointer.
    bool wasLocked = record && !record->isUnlocked();
    s.Buy();
    if (wasLocked && record->isUnlocked()) RunRecorder::Ensure().purchases.push_back(record->horseData.name);
  });
  OnClick(select, selection, [](Game::HorseSelection& s) { s.Select(); });
  parts.horses = &selection;
  parts.previous = &previous;
  parts.next = &next;
  parts.buy = &buy;
  parts.select = &select;
  return panel;
}

// One shop item: its swatch, its name, the mark when worn and, while locked, a price to buy it.
engine::Template ShopItem(Ref<MenuFlow> flow) {
  // The lambda captures flow by value, since the template is kept by the shop and run for its
  // items after this function has returned.
  return {"ShopItem", [flow](SceneObject& o) {
            ui::Place(o, {0, 1}, {0, 1}, {0, 0}, {96, 112});
            auto& back = o.AddComponent<engine::Image>();
            back.color = {1, 1, 1, 0.08f};
            auto& button = o.AddComponent<engine::Button>();
            button.targetGraphic = back;
            auto& item = o.AddComponent<Game::CustomizationItemUI>();
            // Made before the swatch and larger than it, 96 by 76 against 84 by 64, so that when
            // worn it shows as a gold border 6 wide on all sides.
            SceneObject& worn = ui::Panel(o, "Worn", {0.5f, 1}, {0.5f, 1}, {0, 0}, {96, 76}, colors::kGold);
            item.selectedStatusObj = worn;
            SceneObject& swatch = ui::Panel(o, "Icon", {0.5f, 1}, {0.5f, 1}, {0, -6}, {84, 64}, Color::White());
            item.icon = swatch.GetComponent<engine::Image>();
            item.nameText = ui::Label(o, "Name", "", {0.5f, 0}, {0.5f, 0}, {0, 2}, {94, 34}, 12);
            // Covers exactly the swatch's rectangle and is made after it, so the dark tint lies
            // over the picture. The price button is its child and therefore disappears with it
            // once the item is unlocked.
            SceneObject& lock = ui::Panel(o, "Lock", {0.5f, 1}, {0.5f, 1}, {0, -6}, {84, 64}, {0, 0, 0, 0.55f});
            item.lockedStatusObj = lock;
            engine::Button& price = ui::MakeButton(lock, "Price", "0", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 44},
                                                   colors::kGold, 14);
            ui::ButtonLabel(price)->color = Color::Black();
            item.priceText = ui::ButtonLabel(price);
            auto& buyable = price.sceneObject().AddComponent<Game::Buyable>();
            item.buyable = buyable;
            OnClick(price, buyable, [](Game::Buyable& b) { b.Buy(); });
            // A failed purchase is reported through the menu's shared note, which clears after its
            // default 2.5 seconds.
            buyable.onFailed.Add(flow, [flow] { flow->Note("Not enough coins or gems yet"); });
          }};
}

// Makes the shop for silks and wearables. Customization is given two collections, two content
// areas and an item template for each; the captions and the hint are plain labels it knows nothing
// of.
SceneObject& CustomizeTab(SceneObject& panel, MenuFlow& flow) {
  const engine::AssetLibrary& library = engine::AssetLibrary::Current();
  auto& shop = panel.AddComponent<Game::Customization>();
  shop.colors = library.Find<Game::MaterialsCollection>("SilksColours");
  // The wheels fields carry the wearables here: this collection, stuntCarWheelItemUITemplate and
  // wheelsContent belong together, as the colour fields do for the silks.
  shop.wheels = library.Find<Game::ObjectsCollection>("Wearables");
  // Four columns of 102 fill the content areas' width of 408. At 118 a row, the colours area of
  // 236 holds two rows, or eight items, and the wearables area of 118 holds one row of four.
  shop.cellSize = {102.0f, 118.0f};
  shop.columns = 4;
  ui::Label(panel, "ColoursCaption", "Silks and saddle cloth", {0, 1}, {0, 1}, {20, -6}, {420, 30}, 22,
            engine::TextAlign::MiddleLeft, colors::kGold);
  SceneObject& colours = panel.CreateChild("Colours");
  ui::Place(colours, {0, 1}, {0, 1}, {24, -40}, {408, 236});
  ui::Label(panel, "WearablesCaption", "Wearables", {0, 1}, {0, 1}, {20, -284}, {420, 30}, 22,
            engine::TextAlign::MiddleLeft, colors::kGold);
  SceneObject& wearables = panel.CreateChild("Wearables");
  ui::Place(wearables, {0, 1}, {0, 1}, {24, -318}, {408, 118});
  ui::Label(panel, "Hint", "Pick one to wear it; pick it again to take it off.", {0.5f, 0}, {0.5f, 0}, {0, 4},
            {420, 26}, 15, engine::TextAlign::MiddleCenter, {0.8f, 0.85f, 0.9f, 1.0f});
  Ref<MenuFlow> flowRef(&flow);
  shop.stuntCarColorItemUITemplate = ShopItem(flowRef);
  shop.stuntCarWheelItemUITemplate = ShopItem(flowRef);
  shop.colorsContent = colours;
  shop.wheelsContent = wearables;
  return panel;
}

// The labels start empty; RecordCard fills them on its first late frame with a horse record.
SceneObject& RecordTab(SceneObject& panel) {
  auto& card = panel.AddComponent<RecordCard>();
  card.name = ui::Label(panel, "Name", "", {0.5f, 1}, {0.5f, 1}, {0, -10}, {420, 50}, 38);
  card.lines = ui::Label(panel, "Lines", "", {0, 1}, {0, 1}, {30, -70}, {400, 280}, 26, engine::TextAlign::UpperLeft);
  return panel;
}

}  // namespace

StableScreenParts BuildStableScreen(SceneObject& canvas, MenuFlow& flow) {
  StableScreenParts parts;
  SceneObject& root = ui::Fill(canvas, "StableScreen");
  parts.root = &root;
  auto& scope = root.AddComponent<ui::FocusScope>();
  Ref<MenuFlow> flowRef(&flow);
  // The scope's back action and the Back button below both lead to the hub, so a change to what
  // leaving does belongs in both.
  scope.onBack.Add(flowRef, [flowRef] { flowRef->ShowHub(); });

  SceneObject& card = ui::Panel(root, "Card", {0, 1}, {0, 1}, {24, -84}, {kCardWidth, kCardHeight}, colors::kSheet);
  ui::Label(card, "Title", "Stable", {0.5f, 1}, {0.5f, 1}, {0, -6}, {kCardWidth, 44}, 34);

  // Tabs: the bar opens on its third, so the horses come third.
  SceneObject& bar = card.CreateChild("Tabs");
  ui::Place(bar, {0.5f, 1}, {0.5f, 1}, {0, -54}, {kCardWidth - 20, 50});
  auto& tabs = bar.AddComponent<Game::TabGroup>();
  // One pair of sprites serves all three tabs. The buttons themselves are tinted white, so the
  // sprite's own colour shows unchanged.
  auto normal = std::make_shared<engine::Sprite>("TabNormal", Color{0.25f, 0.28f, 0.36f, 1.0f});
  auto chosen = std::make_shared<engine::Sprite>("TabSelected", Color{0.15f, 0.45f, 0.85f, 1.0f});
  const char* names[3] = {"Record", "Customize", "Horses"};
  // Two gaps of 8 part the three tabs: (460 - 20 - 16) / 3 is about 141.3, so they start at 0,
  // 149.3 and 298.7 and the last ends at the bar's full 440.
  float tabWidth = (kCardWidth - 20 - 2 * 8) / 3.0f;
  for (int i = 0; i < 3; ++i) {
    engine::Button& b = ui::MakeButton(bar, std::string(names[i]) + "Tab", names[i], {0, 0.5f}, {0, 0.5f},
                                       {float(i) * (tabWidth + 8), 0}, {tabWidth, 46}, Color::White(), 22);
    auto& tab = b.sceneObject().AddComponent<Game::Tab>();
    tab.normal = normal;
    tab.selected = chosen;
    SceneObject& panel = card.CreateChild(std::string(names[i]) + "Panel");
    // The three panels share one rectangle. It starts 8 below the bar, which ends at 104, and runs
    // down to 532, just above the Back button's top edge at 538.
    ui::Place(panel, {0.5f, 1}, {0.5f, 1}, {0, -112}, {kCardWidth - 20, 420});
    // The builder is picked by index, so these branches must keep the order of names; reordering
    // one alone would put a panel under the wrong caption.
    if (i == 0) RecordTab(panel);
    else if (i == 1) CustomizeTab(panel, flow);
    else HorsesTab(panel, parts);
    // The position in this list is the tab's index, so it also decides which tab opens first.
    tabs.tabs.push_back({tab, panel});
  }

  engine::Button& back = ui::MakeButton(card, "Back", "Back (Esc)", {0.5f, 0}, {0.5f, 0}, {0, 16}, {220, 56},
                                        colors::kQuiet, 24);
  OnClick(back, flow, [](MenuFlow& f) { f.ShowHub(); });
  parts.back = &back;
  return parts;
}

}  // namespace scenes
