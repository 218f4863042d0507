/*
 * Builds the level screen as a tree of UI objects and wires its clicks; the game components it
 * attaches do the work afterwards. A click on a card goes to its StuntLevelUI, which is set to use
 * the championship starter, and the starter's panel then confirms, cancels or shows the not-fit
 * popup. The order of the build matters: the grid is sized first, the page strip is made from that
 * size, and the cards are then placed on the strip. The starter panel comes last, over the sheet.
 * Back leads from the popup to the panel, from the panel to the list, and from the list to the
 * mode choice.
 */
#include "scenes/mainmenu/LevelScreen.h"

#include <fmt/format.h>

#include "engine/assets/AssetLibrary.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "game/ads/AnalyticsEventCollector.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelsData.h"
#include "game/levels/StuntLevelSelection.h"
#include "game/racing/ChampionshipStarter.h"
#include "scenes/mainmenu/LevelPages.h"
#include "scenes/mainmenu/MenuFlow.h"
#include "scenes/ui/Layout.h"
#include "scenes/ui/MenuNavigator.h"

namespace scenes {

using BRIXTOOLS::LevelManagement::LevelsData;
using engine::Color;
using engine::Ref;
using engine::SceneObject;
namespace colors = ui::colors;

namespace {

constexpr int kColumns = 4;
// Card sizes and the gap are in canvas units. The list width works out at 4 * 266 + 5 * 16 = 1144,
// which must stay within the 1180 of the sheet.
constexpr float kCardW = 266.0f, kCardH = 200.0f, kGap = 16.0f;

// CardPosition and BuildLevelPages both have to use this page size; otherwise cards would land on
// pages the strip does not count.
constexpr int kRows = 2, kPerPage = kColumns * kRows;
// The list's width: four cards and their gaps, with a gap's margin at each end so the pages of the
// strip do not touch while they slide.
constexpr float kListW = kColumns * kCardW + (kColumns + 1) * kGap;

// A card's place on the strip of pages: page after page, rows of four on each.
engine::Vec2 CardPosition(int index) {
  // Index 13 is slot 5 of page 1, so column 1 of row 1: x = 1144 + 16 + 282 = 1442 and y = -216.
  // The y runs negative because cards hang from the strip's top left corner. The step from page to
  // page is kListW, which is also the width the grid is given, so cards and pages stay aligned.
  int page = index / kPerPage, slot = index % kPerPage;
  return {float(page) * kListW + kGap + float(slot % kColumns) * (kCardW + kGap),
          -float(slot / kColumns) * (kCardH + kGap)};
}

// The index gives both the card's place and its levelDataIndex, so it must be the level's own
// index in the list; only the captions count from 1. The level pointer is just stored here, not
// read.
StuntLevelUI& LevelCard(SceneObject& pages, int index, BRIXTOOLS::LevelManagement::LevelData* level) {
  engine::Vec2 at = CardPosition(index);
  engine::Button& b = ui::MakeButton(pages, fmt::format("Level{}", index + 1), "", {0, 1}, {0, 1}, at,
                                     {kCardW, kCardH}, {0.16f, 0.2f, 0.3f, 0.95f});
  SceneObject& o = b.sceneObject();
  auto& card = o.AddComponent<StuntLevelUI>();
  card.levelDataIndex = index;
  card.levelData = level;
  card.useChampionshipStarter = true;
  ui::Label(o, "Number", fmt::format("Level {}", index + 1), {0.5f, 1}, {0.5f, 1}, {0, -6}, {kCardW - 12, 26}, 18,
            engine::TextAlign::MiddleCenter, {0.75f, 0.82f, 0.95f, 1.0f});
  SceneObject& icon = ui::Panel(o, "Icon", {0.5f, 1}, {0.5f, 1}, {0, -36}, {120, 72}, Color::White());
  card.iconImage = icon.GetComponent<engine::Image>();
  card.nameText = ui::Label(o, "Name", "", {0.5f, 0}, {0.5f, 0}, {0, 50}, {kCardW - 12, 40}, 21);
  // Three stars, dim ones under the earned ones.
  for (int s = 0; s < 3; ++s) {
    // Offsets of -40, 0 and 40 centre the three stars on the card.
    float sx = float(s - 1) * 40.0f;
    SceneObject& slot = ui::Panel(o, fmt::format("StarSlot{}", s + 1), {0.5f, 0}, {0.5f, 0.5f}, {sx, 30}, {24, 24},
                                  {1, 1, 1, 0.15f});
    SceneObject& star = ui::Panel(o, fmt::format("Star{}", s + 1), {0.5f, 0}, {0.5f, 0.5f}, {sx, 30}, {24, 24},
                                  colors::kGold);
    // A square turned by 45 degrees shows as a diamond; the centred pivot keeps it in place while
    // it turns.
    for (SceneObject* diamond : {&slot, &star}) diamond->SetLocalEulerAngles({0, 0, 45});
    star.SetActive(false);
    // Only the gold stars are handed to the card, from left to right; the dim slots are never
    // switched and show through where a star is hidden.
    card.stars.emplace_back(&star);
  }
  // Made after the icon, name and stars and as large as the card, so the shade covers them all.
  SceneObject& lock = ui::Panel(o, "Lock", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kCardW, kCardH}, {0, 0, 0, 0.55f});
  ui::Label(lock, "Text", "LOCKED", {0.5f, 1}, {0.5f, 1}, {0, -52}, {kCardW - 16, 40}, 28);
  ui::Label(lock, "Hint", "Win the level before", {0.5f, 0}, {0.5f, 0}, {0, 10}, {kCardW - 16, 28}, 16,
            engine::TextAlign::MiddleCenter, {0.85f, 0.85f, 0.85f, 1.0f});
  card.lockedStatusObj = lock;
  Ref<StuntLevelUI> ref(&card);
  b.onClick.Add(ref, [ref] { ref->OnLevelClicked(); });
  return card;
}

// Cost, then what the horse has, on one line of the panel.
void CostRow(SceneObject& body, const std::string& name, const std::string& caption, float y,
             Ref<engine::Text>& cost, Ref<engine::Text>& have) {
  // The y is measured down from the card's top. The x values 250 and 400 must match the "costs"
  // and "you have" headings in StarterPanel.
  ui::Label(body, name + "Caption", caption, {0, 1}, {0, 1}, {40, y}, {200, 40}, 26, engine::TextAlign::MiddleLeft);
  cost = ui::Label(body, name + "Cost", "0", {0, 1}, {0, 1}, {250, y}, {120, 40}, 28, engine::TextAlign::MiddleCenter,
                   colors::kWarn);
  have = ui::Label(body, name + "Have", "0", {0, 1}, {0, 1}, {400, y}, {120, 40}, 28, engine::TextAlign::MiddleCenter,
                   colors::kGold);
}

// The panel object stays active and carries the starter, while only its body is shown and hidden.
// The confirm and popup buttons are returned through parts.
Game::ChampionshipStarter& StarterPanel(SceneObject& root, LevelScreenParts& parts) {
  SceneObject& panel = ui::Fill(root, "ChampionshipStarter");
  auto& starter = panel.AddComponent<Game::ChampionshipStarter>();
  // The first child is the panel's body: Show switches it on.
  SceneObject& body = ui::Fill(panel, "Body");
  body.AddComponent<engine::Image>().color = {0, 0, 0, 0.5f};  // dims and blocks the list behind
  auto& scope = body.AddComponent<ui::FocusScope>();
  Ref<Game::ChampionshipStarter> ref(&starter);
  scope.onBack.Add(ref, [ref] { ref->Hide(); });
  SceneObject& card = ui::Panel(body, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {600, 440},
                                {0.08f, 0.1f, 0.16f, 1.0f});
  starter.levelName = ui::Label(card, "Title", "", {0.5f, 1}, {0.5f, 1}, {0, -12}, {580, 50}, 36);
  ui::Label(card, "Lead", "Entering this race costs your horse:", {0.5f, 1}, {0.5f, 1}, {0, -64}, {580, 30}, 22);
  ui::Label(card, "CostHead", "costs", {0, 1}, {0, 1}, {250, -100}, {120, 26}, 18, engine::TextAlign::MiddleCenter,
            colors::kWarn);
  ui::Label(card, "HaveHead", "you have", {0, 1}, {0, 1}, {400, -100}, {120, 26}, 18,
            engine::TextAlign::MiddleCenter, colors::kGold);
  CostRow(card, "Health", "Health", -130, starter.healthCost, starter.healthHave);
  CostRow(card, "Love", "Love", -175, starter.loveCost, starter.loveHave);
  CostRow(card, "Energy", "Energy", -220, starter.energyCost, starter.energyHave);
  // Confirm has its pivot at the right and Cancel at the left, each 10 off the card's centre, so a
  // gap of 20 stays between them whatever their widths.
  parts.confirm = &ui::MakeButton(card, "Confirm", "Pay and race!", {0.5f, 0}, {1, 0}, {-10, 28}, {260, 70},
                                  colors::kGo, 28);
  engine::Button& cancel = ui::MakeButton(card, "Cancel", "Cancel (Esc)", {0.5f, 0}, {0, 0}, {10, 28}, {220, 70},
                                          colors::kQuiet, 24);
  scope.firstFocus = *parts.confirm;
  // Added during the build, ahead of the handler the main menu scene puts on this button, which
  // checks whether loading has begun and so depends on this call having run first.
  parts.confirm->onClick.Add(ref, [ref] { ref->StartChampionShip(); });
  cancel.onClick.Add(ref, [ref] { ref->Hide(); });

  // The popup is a child of the body, so it cannot show without the panel. Its own focus scope
  // makes Back close just the popup and leave the panel open.
  SceneObject& popup = ui::Fill(body, "NotFit");
  popup.AddComponent<engine::Image>().color = {0, 0, 0, 0.4f};
  auto& popupScope = popup.AddComponent<ui::FocusScope>();
  SceneObject& note = ui::Panel(popup, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {560, 260},
                                {0.35f, 0.1f, 0.1f, 0.97f});
  ui::Label(note, "Title", "Your horse is not fit enough", {0.5f, 1}, {0.5f, 1}, {0, -14}, {540, 44}, 30);
  ui::Label(note, "Body", "Let it rest and care for it, or pick a level that costs less.", {0.5f, 1}, {0.5f, 1},
            {0, -66}, {520, 70}, 22);
  parts.notFitOk = &ui::MakeButton(note, "OK", "OK", {0.5f, 0}, {0.5f, 0}, {0, 22}, {180, 60}, colors::kQuiet, 26);
  Ref<SceneObject> popupRef(&popup);
  parts.notFitOk->onClick.Add(popupRef, [popupRef] { popupRef->SetActive(false); });
  popupScope.onBack.Add(popupRef, [popupRef] { popupRef->SetActive(false); });
  popup.SetActive(false);
  starter.notFitPopUp = popup;
  // Switched off only after everything inside is built and wired, so the screen opens with the
  // list alone.
  body.SetActive(false);
  return starter;
}

}  // namespace

LevelScreenParts BuildLevelScreen(SceneObject& canvas, MenuFlow& flow) {
  LevelScreenParts parts;
  SceneObject& root = ui::Fill(canvas, "LevelScreen");
  parts.root = &root;
  auto& scope = root.AddComponent<ui::FocusScope>();
  Ref<MenuFlow> flowRef(&flow);
  scope.onBack.Add(flowRef, [flowRef] { flowRef->ShowModes(); });
  SceneObject& sheet = ui::Panel(root, "Sheet", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -36}, {1180, 600}, colors::kSheet);
  ui::Label(sheet, "Title", "Championship", {0.5f, 1}, {0.5f, 1}, {0, -8}, {600, 50}, 38);

  SceneObject& grid = sheet.CreateChild("Levels");
  // Comes before BuildLevelPages, which reads this size as the page size: 1144 by 2 * 200 + 16 =
  // 416.
  ui::Place(grid, {0.5f, 1}, {0.5f, 1}, {0, -66}, {kListW, kRows * kCardH + (kRows - 1) * kGap});
  auto& list = grid.AddComponent<StuntLevelSelection>();
  parts.list = &list;
  list.championship = SceneType::Gameplay;
  auto* levels = engine::AssetLibrary::Current().Find<LevelsData>("StuntLevels");
  list.levelsData = levels;
  // The build goes on without the asset: the list gets one empty page and no cards, and the Back
  // button still works.
  if (!levels) engine::Log::Error("MainMenu: no StuntLevels level list; the level screen is empty");
  LevelPagesParts pages = BuildLevelPages(sheet, grid, levels, kPerPage);
  // Both stay null when the levels fit on one page.
  parts.previousPage = pages.previous;
  parts.nextPage = pages.next;
  int shown = levels ? levels->count() : 0;
  for (int i = 0; i < shown; ++i) {
    StuntLevelUI& card = LevelCard(*pages.content, i, levels->levels[std::size_t(i)].get());
    // levelsUI and parts.cards grow together in level order, so the same index means the same
    // level in both.
    list.levelsUI.emplace_back(&card);
    parts.cards.push_back(card.GetComponent<engine::Button>());
  }
  engine::Button& back = ui::MakeButton(sheet, "Back", "Back (Esc)", {0.5f, 0}, {0.5f, 0}, {0, 20}, {220, 56},
                                        colors::kQuiet, 24);
  back.onClick.Add(flowRef, [flowRef] { flowRef->ShowModes(); });
  parts.starter = &StarterPanel(root, parts);
  return parts;
}

}  // namespace scenes
