// Tab bars: the opening tab, clamped selection by index and selection by click.

#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenRect.h"
#include "game/stable/TabGroup.h"
#include "support/TestWorld.h"

namespace {

class TabGroupTest : public TestWorld {
 protected:
  // Builds a bar of `count` tabs, each paired with a panel of its own. The list and the sprites
  // are filled before EndBatch, and the tests expect a tab to be open as soon as this returns,
  // without any Step.
  Game::TabGroup& Bar(int count) {
    world().BeginBatch();
    engine::SceneObject& o = Create("Tabs");
    auto& group = o.AddComponent<Game::TabGroup>();
    for (int i = 0; i < count; ++i) {
      engine::SceneObject& t = o.CreateChild("Tab");
      t.AddComponent<engine::ScreenRect>();
      t.AddComponent<engine::Image>();
      t.AddComponent<engine::Button>();
      auto& tab = t.AddComponent<Game::Tab>();
      tab.normal = normal;
      tab.selected = chosen;
      engine::SceneObject& panel = Create("Panel");
      group.tabs.push_back({tab, panel});
    }
    world().EndBatch();
    return group;
  }
  std::vector<bool> PanelsOn(const Game::TabGroup& g) {
    std::vector<bool> on;
    for (auto& t : g.tabs) on.push_back(t.panel->activeSelf());
    return on;
  }
  // All tabs share these two sprites, so comparing pointers tells which state an image shows.
  engine::SpritePtr normal = std::make_shared<engine::Sprite>("Normal", engine::Color::White());
  engine::SpritePtr chosen = std::make_shared<engine::Sprite>("Selected", engine::Color::Black());
};

TEST_F(TabGroupTest, FiveTabsOpenOnTheThird) {
  auto& g = Bar(5);
  EXPECT_EQ(g.currentSelectedTab, 2);
  EXPECT_EQ(PanelsOn(g), (std::vector<bool>{false, false, true, false, false}));
  EXPECT_EQ(g.tabs[2].tab->GetComponent<engine::Image>()->sprite, chosen);
  EXPECT_EQ(g.tabs[0].tab->GetComponent<engine::Image>()->sprite, normal);
}

// The third tab, index 2, does not exist here, so the opening choice falls back to the last one,
// index 1.
TEST_F(TabGroupTest, TwoTabsOpenOnTheLast) {
  auto& g = Bar(2);
  EXPECT_EQ(g.currentSelectedTab, 1);
  EXPECT_EQ(PanelsOn(g), (std::vector<bool>{false, true}));
}

// With five tabs the valid indexes are 0 to 4, so -4 becomes 0 and 99 becomes 4.
TEST_F(TabGroupTest, SelectionByIndexIsClampedToTheBar) {
  auto& g = Bar(5);
  g.Select(-4);
  EXPECT_EQ(g.currentSelectedTab, 0);
  EXPECT_EQ(PanelsOn(g), (std::vector<bool>{true, false, false, false, false}));
  g.Select(99);
  EXPECT_EQ(g.currentSelectedTab, 4);
  EXPECT_EQ(PanelsOn(g), (std::vector<bool>{false, false, false, false, true}));
}

// A click switches the panels without writing currentSelectedTab: panel 0 is on while the index
// still holds the opening 2. Code that needs the visible tab after a click cannot take it from the
// index.
TEST_F(TabGroupTest, ClickingATabShowsItsPanelButKeepsTheIndexOfTheLastSelectionByIndex) {
  auto& g = Bar(5);
  g.tabs[0].tab->GetComponent<engine::Button>()->Click();
  EXPECT_EQ(PanelsOn(g), (std::vector<bool>{true, false, false, false, false}));
  EXPECT_EQ(g.currentSelectedTab, 2);
}

}  // namespace
