// The level buttons: the toolkit's level button and the championship list's entry follow their
// level's flags; a locked level's button does nothing.

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/levels/LevelSelection.h"
#include "game/levels/LevelUI.h"
#include "game/racing/ChampionShipItemUI.h"
#include "tests/game/levels/LevelFixture.h"

namespace {

using level_testing::LevelWorld;

class LevelButtonsTest : public LevelWorld {};

TEST_F(LevelButtonsTest, AnItemThatAsksForCompletionStaysLockedUntilItsLevelIsCompleted) {
  // Unlocked but not completed, so the lock seen below can come only from shouldBeCompleted.
  level(1).isUnlocked = true;
  engine::SceneObject& item = Create("Item");
  // The entry reads its level when it is enabled, so it stays off until its fields are set.
  item.SetActive(false);
  auto& button = item.CreateChild("Button").AddComponent<engine::Button>();
  engine::SceneObject& lock = item.CreateChild("Lock");
  auto& ui = item.AddComponent<Game::ChampionShipItemUI>();
  ui.level = level(1);
  ui.shouldBeCompleted = true;
  ui.lockedStatusObject = lock;
  item.SetActive(true);
  EXPECT_FALSE(button.interactable);
  EXPECT_TRUE(lock.activeSelf());

  level(1).Complete(true);
  // Switching the item off and on makes it read the level's flags again.
  item.SetActive(false);
  item.SetActive(true);
  EXPECT_TRUE(button.interactable);
  EXPECT_FALSE(lock.activeSelf());

  ui.shouldBeCompleted = false;  // an ordinary entry follows the unlock flag
  // The level is still completed at this point, so the disabled button shows that completion does
  // not open an ordinary entry.
  level(1).isUnlocked = false;
  ui.Refresh();
  EXPECT_FALSE(button.interactable);
}

TEST_F(LevelButtonsTest, ALockedLevelsButtonShowsItsLockAndIgnoresClicks) {
  engine::SceneObject& holder = Create("Selection");
  // The button is not handed this object; it only has to exist in the world before the clicks.
  auto& selection = holder.AddComponent<BRIXTOOLS::LevelManagement::LevelSelection>();
  selection.levelsData = levels();
  auto& ui = Create("LevelButton").AddComponent<BRIXTOOLS::LevelManagement::LevelUI>();
  ui.levelName = Create("Name").AddComponent<engine::Text>("");
  engine::SceneObject& lock = Create("Lock");
  ui.lockedStatus = lock;
  ui.SetLevelUIData(&level(1));
  EXPECT_EQ(ui.levelName->text(), "Level L1");
  EXPECT_TRUE(lock.activeSelf());
  ui.OnLevelUIClicked();
  Step();
  // -1 is the index of the scene the test started in, so the click on the locked level left it
  // active.
  EXPECT_EQ(world().scenes().activeScene()->buildIndex(), -1) << "nothing loads";

  // The same button is given another level, so the lock left over from level 1 has to be cleared.
  ui.SetLevelUIData(&level(0));
  EXPECT_FALSE(lock.activeSelf());
  ui.OnLevelUIClicked();  // an unlocked level asks for build index 1
  Step();
  EXPECT_EQ(world().scenes().activeScene()->buildIndex(), 1);
}

}  // namespace
