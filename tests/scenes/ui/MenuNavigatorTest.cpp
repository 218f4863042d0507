// Keyboard use of the menus: arrows, Tab, Enter and Esc on the top-most open screen; text fitting.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "scenes/ui/Layout.h"
#include "scenes/ui/MenuNavigator.h"
#include "support/TestWorld.h"

namespace {

using engine::Input;
using engine::Key;
using scenes::ui::FocusScope;
using scenes::ui::MenuNavigator;

class MenuNavigatorTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    world().BeginBatch();
    canvas = &Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    screen = &scenes::ui::Fill(*canvas, "Screen");
    auto& scope = screen->AddComponent<FocusScope>();
    scope.onBack.Add([this] { ++backs; });
    // A 2 x 2 grid: a b / c d, with d switched off.
    for (auto [name, x, y] : {std::tuple{"A", -150.0f, 100.0f}, {"B", 150.0f, 100.0f}, {"C", -150.0f, -100.0f},
                              {"D", 150.0f, -100.0f}}) {
      engine::Button& b = scenes::ui::MakeButton(*screen, name, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, {200, 80},
                                                 scenes::ui::colors::kAction);
      // n is a copy of the name made for the handler, and pressed collects the names in click
      // order, so "AB" means A and then B.
      b.onClick.Add([this, n = std::string(name)] { pressed += n; });
      buttons.push_back(&b);
    }
    buttons[3]->interactable = false;
    nav = &Create("Navigator").AddComponent<MenuNavigator>();
    world().EndBatch();
    // This frame lets the navigator choose its first focus, which the tests expect to be A before
    // any key.
    Step();
  }
  // Holds the key for one frame and releases it for another, so a second Press of the same key
  // counts as a new press.
  void Press(Key k) {
    Input::SimulateKey(k, true);
    Step();
    Input::SimulateKey(k, false);
    Step();
  }
  std::string Focused() { return nav->focused() ? nav->focused()->sceneObject().name() : "-"; }

  engine::SceneObject* canvas = nullptr;
  engine::SceneObject* screen = nullptr;
  std::vector<engine::Button*> buttons;
  MenuNavigator* nav = nullptr;
  std::string pressed;
  int backs = 0;
};

// From B at (150, 100) the button straight below, D at (150, -100), is off, so the focus goes to
// C, 200 down and 300 to the left. From C, A is straight up and wins over B, which is 300 to the
// side.
TEST_F(MenuNavigatorTest, ArrowsMoveToTheNearestUsableButtonThatWay) {
  EXPECT_EQ(Focused(), "A");
  Press(Key::Right);
  EXPECT_EQ(Focused(), "B");
  Press(Key::Down);
  EXPECT_EQ(Focused(), "C") << "D is switched off, so down from B lands on C";
  Press(Key::Down);
  EXPECT_EQ(Focused(), "C") << "nothing further down";
  Press(Key::Up);
  EXPECT_EQ(Focused(), "A");
  EXPECT_TRUE(nav->showFocus);
}

// A is focused at the start, so two Tabs go through B to C and the third wraps to A. Return then
// presses A, and one more Tab puts Space on B, so both keys count as a press.
TEST_F(MenuNavigatorTest, TabWalksTheButtonsInOrderAndEnterPressesTheFocusedOne) {
  Press(Key::Tab);
  Press(Key::Tab);
  EXPECT_EQ(Focused(), "C");
  Press(Key::Tab);
  EXPECT_EQ(Focused(), "A") << "wraps, skipping D";
  Press(Key::Return);
  Press(Key::Tab);
  Press(Key::Space);
  EXPECT_EQ(pressed, "AB");
}

// The popup is created after the screen on the same canvas, so it lies on top. Its back handler
// hides it while Escape is being handled, and backs must still be 0 afterwards: one press may
// close only one screen.
TEST_F(MenuNavigatorTest, APopupTakesTheKeysUntilItClosesAndEscGoesBackFromTheTopScreenOnly) {
  engine::SceneObject& popup = scenes::ui::Fill(*canvas, "Popup");
  auto& scope = popup.AddComponent<FocusScope>();
  int popupBacks = 0;
  scope.onBack.Add([&] {
    ++popupBacks;
    popup.SetActive(false);
  });
  engine::Button& ok = scenes::ui::MakeButton(popup, "OK", "OK", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 60},
                                              scenes::ui::colors::kGo);
  Step();
  EXPECT_EQ(nav->focused(), &ok);
  Press(Key::Escape);
  EXPECT_EQ(popupBacks, 1);
  EXPECT_EQ(backs, 0);
  EXPECT_EQ(Focused(), "A");
  Press(Key::Escape);
  EXPECT_EQ(backs, 1);
}

// The two bad labels fail for different reasons: "Championship" has no space to wrap at in a width
// of 60, while the six words can wrap at 90 but then need more than the 30 of height.
TEST_F(MenuNavigatorTest, ALabelTooSmallForItsTextIsCaught) {
  engine::Text& fits = scenes::ui::Label(*screen, "Fits", "Race", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 40}, 24);
  engine::Text& tooWide = scenes::ui::Label(*screen, "Wide", "Championship", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                            {60, 40}, 24);
  engine::Text& tooTall = scenes::ui::Label(*screen, "Tall", "one two three four five six", {0.5f, 0.5f},
                                            {0.5f, 0.5f}, {0, 0}, {90, 30}, 24);
  EXPECT_TRUE(scenes::ui::TextFits(fits));
  EXPECT_FALSE(scenes::ui::TextFits(tooWide));
  EXPECT_FALSE(scenes::ui::TextFits(tooTall));
}

// The focus is kept from frame to frame only while its button is still usable in the top screen;
// any way of losing it moves the focus on at the next frame.
struct FocusLoss {
  // Also the case's suffix in the test name, so it must be unique and keep to letters, digits and
  // underscores, as GoogleTest demands.
  const char* name;
  // Gets button A and the canvas; a change must leave B usable, since the test expects the focus
  // there one frame later.
  std::function<void(engine::Button& a, engine::SceneObject& canvas)> apply;
};
void PrintTo(const FocusLoss& c, std::ostream* os) { *os << c.name; }

class FocusLossTest : public MenuNavigatorTest, public ::testing::WithParamInterface<FocusLoss> {};

TEST_P(FocusLossTest, TheFocusMovesToTheNextUsableButton) {
  ASSERT_EQ(Focused(), "A");
  Step();
  GetParam().apply(*buttons[0], *canvas);
  Step();
  EXPECT_EQ(Focused(), "B");
}

INSTANTIATE_TEST_SUITE_P(
    Losses, FocusLossTest,
    ::testing::Values(FocusLoss{"NotInteractable", [](engine::Button& a, auto&) { a.interactable = false; }},
                      FocusLoss{"SwitchedOff", [](engine::Button& a, auto&) { a.SetEnabled(false); }},
                      FocusLoss{"Hidden", [](engine::Button& a, auto&) { a.sceneObject().SetActive(false); }},
                      FocusLoss{"GroupNotInteractable",
                                [](engine::Button& a, auto&) {
                                  // The button's own interactable stays true here; only the group
                                  // on its object rules it out.
                                  a.sceneObject().AddComponent<engine::CanvasGroup>().interactable = false;
                                }},
                      FocusLoss{"MovedOutOfTheScreen",
                                [](engine::Button& a, engine::SceneObject& canvas) { a.sceneObject().SetParent(&canvas); }},
                      FocusLoss{"Destroyed", [](engine::Button& a, auto&) { engine::Destroy(a.sceneObject()); }}),
    [](const ::testing::TestParamInfo<FocusLoss>& info) { return std::string(info.param.name); });

}  // namespace
