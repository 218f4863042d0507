/*
 * Lays out the main menu's hub, its mode choice and the tutorial cards that explain the hub.
 * BuildHub and BuildModeScreen return their widgets in parts structs and bind only the moves
 * between menu screens, leaving the other buttons' actions to the caller. BuildTutorialSteps needs
 * the finished HubParts, because it frames the hub's buttons, puts its cards under the hub's root
 * and passes the badges on. From then on the TutorialManager shows and hides these objects by
 * their index in panelinfo.
 */
#include "scenes/mainmenu/Hub.h"

#include <string>

#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScreenRect.h"
#include "game/core/SceneType.h"
#include "game/tutorial/TutorialManager.h"
#include "scenes/mainmenu/MenuFlow.h"
#include "scenes/ui/Layout.h"
#include "scenes/ui/MenuNavigator.h"

namespace scenes {

using engine::Color;
using engine::Ref;
using engine::SceneObject;
namespace colors = ui::colors;

namespace {

// The tutorial's card fits between the advert button and Settings at the bottom of the hub.
constexpr float kTutorialCardWidth = 500.0f;

// One care button: name becomes the scene object's name, label is the text the player reads, and
// scene decides whether the button is open.
struct Care {
  const char* name;
  const char* label;
  SceneType scene;
};
// In the badges' order.
const Care kCare[5] = {{"Feed", "Feed", SceneType::Feed},
                       {"Treat", "Treat", SceneType::Treat},
                       {"Paddock", "Paddock", SceneType::PadockCleanUp},
                       {"MuckOut", "Muck out", SceneType::MockOut},
                       {"Groom", "Groom", SceneType::Grooming}};

// A scene with no definition counts as not built, just like one whose build flag is off.
bool SceneBuilt(SceneType scene) {
  const engine::SceneDefinition* d = engine::World::Current().scenes().Definition(int(scene));
  return d && d->build;
}

}  // namespace

HubParts BuildHub(SceneObject& canvas, MenuFlow& flow) {
  HubParts parts;
  SceneObject& root = ui::Fill(canvas, "Hub");
  parts.root = &root;
  root.AddComponent<ui::FocusScope>();

  // The way to the races and the stable, big on the left.
  parts.race = &ui::MakeButton(root, "Race", "RACE", {0, 0.5f}, {0, 0.5f}, {40, 110}, {300, 120}, colors::kGo, 52);
  parts.stable = &ui::MakeButton(root, "Stable", "STABLE", {0, 0.5f}, {0, 0.5f}, {40, -30}, {300, 96},
                                 colors::kAction, 40);
  // Race takes the first focus, so a keyboard player can go straight to it.
  root.GetComponent<ui::FocusScope>()->firstFocus = *parts.race;

  // The care activities on the right, each with its "new" badge.
  ui::Label(root, "CareCaption", "Care for your horse", {1, 0.5f}, {1, 0.5f}, {-40, 218}, {280, 32}, 22,
            engine::TextAlign::MiddleCenter, colors::kGold);
  for (int i = 0; i < 5; ++i) {
    const Care& c = kCare[i];
    // A care scene that is not built keeps its place in the column but is greyed, says so in a
    // smaller font and cannot be pressed.
    bool open = SceneBuilt(c.scene);
    engine::Button& b = ui::MakeButton(root, c.name, open ? c.label : std::string(c.label) + "\ncoming soon",
                                       {1, 0.5f}, {1, 0.5f}, {-40, 160.0f - 76.0f * float(i)}, {280, 66},
                                       open ? Color{0.55f, 0.35f, 0.75f, 1.0f} : colors::kLocked, open ? 28 : 20);
    b.interactable = open;
    // The badge is a child of its button with its centre near the top right corner, so it moves
    // and hides with the button.
    SceneObject& badge = ui::Panel(b.sceneObject(), "New", {1, 1}, {0.5f, 0.5f}, {-8, -6}, {64, 28}, colors::kWarn);
    ui::Label(badge, "Text", "NEW", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {60, 26}, 16);
    // Badges start hidden; BuildTutorialSteps hands them to the tutorial manager, which holds them
    // from there on.
    badge.SetActive(false);
    // Button and badge share the index of their kCare row, so care[2] and badges[2] both belong to
    // Paddock. Reordering the table moves the badges with it.
    parts.care[std::size_t(i)] = &b;
    parts.badges[std::size_t(i)] = &badge;
  }

  parts.advert = &ui::MakeButton(root, "Advert", "+50 coins: watch a video", {0, 0}, {0, 0}, {30, 30}, {290, 60},
                                 {0.85f, 0.55f, 0.1f, 1.0f}, 20);
  parts.quit = &ui::MakeButton(root, "Quit", "Quit", {1, 0}, {1, 0}, {-40, 30}, {160, 60}, colors::kQuiet, 24);
  ui::Label(root, "Title", "GALLOP", {0.5f, 0}, {0.5f, 0}, {0, 24}, {400, 70}, 56, engine::TextAlign::MiddleCenter,
            colors::kGold);
  Ref<MenuFlow> flowRef(&flow);
  parts.stable->onClick.Add(flowRef, [flowRef] { flowRef->ShowStable(); });
  return parts;
}

ModeParts BuildModeScreen(SceneObject& canvas, MenuFlow& flow) {
  ModeParts parts;
  SceneObject& root = ui::Fill(canvas, "ModeScreen");
  parts.root = &root;
  auto& scope = root.AddComponent<ui::FocusScope>();
  Ref<MenuFlow> flowRef(&flow);
  // The back key and the Back button do the same thing, so both ways out end at the hub.
  scope.onBack.Add(flowRef, [flowRef] { flowRef->ShowHub(); });
  SceneObject& card = ui::Panel(root, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {560, 400}, colors::kSheet);
  ui::Label(card, "Title", "Choose a mode", {0.5f, 1}, {0.5f, 1}, {0, -14}, {540, 56}, 40);
  parts.story = &ui::MakeButton(card, "Story", "Story: the championship", {0.5f, 1}, {0.5f, 1}, {0, -96},
                                {440, 84}, colors::kGo, 30);
  parts.endless = &ui::MakeButton(card, "Endless", "Endless: coming soon", {0.5f, 1}, {0.5f, 1}, {0, -196},
                                  {440, 72}, colors::kLocked, 26);
  parts.endless->interactable = false;
  scope.firstFocus = *parts.story;
  engine::Button& back = ui::MakeButton(card, "Back", "Back (Esc)", {0.5f, 0}, {0.5f, 0}, {0, 24}, {220, 56},
                                        colors::kQuiet, 24);
  back.onClick.Add(flowRef, [flowRef] { flowRef->ShowHub(); });
  return parts;
}

// Adds four entries to panelinfo: 0 to 2 are the cards and 3 only clears the glows. The buttons
// pass these numbers to the manager as indices, so the list has to be empty on entry.
void BuildTutorialSteps(SceneObject& canvas, TutorialManager& tutorial, const HubParts& hub) {
  struct StepText {
    const char* title;
    const char* body;
  };
  const StepText steps[3] = {
      {"Welcome to your stable!",
       "Along the top: your coins and gems, and your horse's health, love, energy, level and XP."},
      {"Race for prizes", "Press RACE and pick a level. Each race costs a little health, love and energy; "
                          "win it to open the next."},
      {"Your stable", "In the STABLE you can buy new horses, dress your rider and look after your horse."},
  };
  // A gold frame round the button a step talks about.
  auto glow = [&](engine::Button* b) {
    // The frame is a sibling of the button, not a child, so it can be switched on and off without
    // touching the button.
    SceneObject& g = b->sceneObject().parent()->CreateChild(b->sceneObject().name() + "Glow");
    const auto* target = b->GetComponent<engine::ScreenRect>();
    engine::Vec2 size = target->sizeDelta + engine::Vec2{20, 20};
    // Shifts the position by the pivot so that the margin is 10 on every side. Race has pivot x 0,
    // x 40 and width 300: the frame is 320 wide and starts at 40 - 10 = 30, so it runs from 30 to
    // 350 around a button from 40 to 340.
    ui::Place(g, target->anchorMin, target->pivot, target->anchoredPosition + (target->pivot - 0.5f) * 20.0f, size);
    const Color gold{1.0f, 0.85f, 0.2f, 0.9f};
    // Four thin strips rather than one panel, so the middle stays open and the button can be seen.
    ui::Panel(g, "Top", {0.5f, 1}, {0.5f, 1}, {0, 0}, {size.x, 6}, gold);
    ui::Panel(g, "Bottom", {0.5f, 0}, {0.5f, 0}, {0, 0}, {size.x, 6}, gold);
    ui::Panel(g, "Left", {0, 0.5f}, {0, 0.5f}, {0, 0}, {6, size.y}, gold);
    ui::Panel(g, "Right", {1, 0.5f}, {1, 0.5f}, {0, 0}, {6, size.y}, gold);
    g.SetActive(false);
    return Ref<SceneObject>(&g);
  };
  Ref<SceneObject> raceGlow = glow(hub.race), stableGlow = glow(hub.stable);
  Ref<TutorialManager> manager(&tutorial);
  // The steps talk about the hub, so they live on it: another screen (the level list, the entry
  // panel with its "Pay and race!") opens with the hub put away and the step's card with it, and
  // the card is back when the hub is. On the hub the card sits at the bottom between the advert
  // button and Settings, over none of the hub's buttons.
  SceneObject& parent = hub.root ? *hub.root : canvas;
  for (int i = 0; i < 3; ++i) {
    SceneObject& panel = ui::Panel(parent, "TutorialStep" + std::to_string(i), {0.5f, 0}, {0.5f, 0}, {0, 16},
                                   {kTutorialCardWidth, 214}, {0.08f, 0.1f, 0.16f, 0.95f});
    panel.AddComponent<ui::FocusScope>();
    ui::Label(panel, "Title", steps[i].title, {0.5f, 1}, {0.5f, 1}, {0, -10}, {kTutorialCardWidth - 30, 40}, 30,
              engine::TextAlign::MiddleCenter, colors::kGold);
    ui::Label(panel, "Body", steps[i].body, {0.5f, 1}, {0.5f, 1}, {0, -50}, {kTutorialCardWidth - 30, 92}, 21)
        .wrap = true;
    bool last = i == 2;
    engine::Button& next = ui::MakeButton(panel, "Next", last ? "Got it!" : "Next", {0.5f, 0}, {0.5f, 0}, {0, 14},
                                          {200, 52}, colors::kGo, 24);
    // Each click closes its own card before moving on, so two cards are not up together. On card 0
    // that means disabling 0, then showing panel 1 and enabling its objects, the glow round Race.
    next.onClick.Add(manager, [manager, i, last] {
      manager->PanelDisable(i);
      if (last) {
        // Here i + 1 is 3, the entry added after the loop. It has no panel, so only its objects
        // are put away before the tutorial is marked finished.
        manager->ObjDisable(i + 1);
        manager->TutorialFinished();
      } else {
        manager->PanelShow(i + 1);
        manager->ObjEnable(i + 1);
      }
    });
    // All cards start hidden; showing the first one is left to the manager.
    panel.SetActive(false);
    PanelInfo info;
    info.Panel = panel;
    // Card 0 talks about the top bar and has no glow; cards 1 and 2 light Race and Stable.
    if (i == 1) info.ObjEnable = {raceGlow};
    if (i == 2) {
      info.ObjEnable = {stableGlow};
      info.Objdisable = {raceGlow};
    }
    tutorial.panelinfo.push_back(info);
  }
  PanelInfo done;  // after the last step: the glows go
  done.Objdisable = {raceGlow, stableGlow};
  tutorial.panelinfo.push_back(done);
  // Keeps the order of the care buttons, so position i in newimg is the badge of kCare[i].
  for (std::size_t i = 0; i < 5; ++i) tutorial.imgnew.newimg.emplace_back(hub.badges[i]);
}

}  // namespace scenes
