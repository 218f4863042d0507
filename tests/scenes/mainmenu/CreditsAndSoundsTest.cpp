// The main menu's Credits panel with its licence, Quit, the click sound on every button and the
// yard's odd things.

#include <gtest/gtest.h>

#include "engine/assets/AssetLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/core/SceneType.h"
#include "game/toolkit/utilities/ButtonSFX.h"
#include "game/tutorial/TutorialManager.h"
#include "scenes/mainmenu/Credits.h"
#include "scenes/mainmenu/Greeting.h"
#include "scenes/mainmenu/MenuWorld.h"

namespace {

class CreditsAndSoundsTest : public testing_support::MenuWorld {
 protected:
  void SetUp() override {
    MenuWorld::SetUp();
    // Both keys are stored before the menu opens, so that neither the greeting nor the tutorial
    // stands in front of the buttons under test.
    app().store().SetInt(scenes::kGreetingSeenKey, 1);
    app().store().SetInt("Tutorial", 1);
    OpenMenu();
  }
  // Hidden buttons are searched too. A missing name is recorded as a failure without ending the
  // test, so some other button is returned to keep the reference valid.
  engine::Button& ButtonNamed(const std::string& name) {
    for (engine::Button* b : world().FindAll<engine::Button>(true))
      if (b->sceneObject().name() == name) return *b;
    ADD_FAILURE() << "no button " << name;
    return *world().FindAll<engine::Button>(true).front();
  }
  // Looked up afresh on each call as a sibling of the hub, and also found while the panel is
  // closed.
  engine::SceneObject& Credits() { return *world().FindObject("Hub")->parent()->FindChild("Credits"); }
};

TEST_F(CreditsAndSoundsTest, TheLicenceFileIsTheProjectsOwn) {
  std::filesystem::path file = scenes::LicenceFile();
  ASSERT_FALSE(file.empty());
  EXPECT_EQ(file.filename(), "LICENSE");
  EXPECT_TRUE(file.is_absolute());
}

TEST_F(CreditsAndSoundsTest, CreditsShowTheLicenceInTheCardWhenNoViewerCanOpenIt) {
  ButtonNamed("Credits").Click();
  Step();
  ASSERT_TRUE(Credits().activeSelf());
  ButtonNamed("ReadLicence").Click();  // a headless run opens no viewer
  Step();
  std::string shown;
  for (engine::Text* t : Credits().GetComponentsInChildren<engine::Text>())
    if (t->sceneObject().name() == "LicenceText") shown = t->text();
  // Searching backwards from position 0 can only match at the very start, so the text must begin
  // with these words; with no licence text found, the empty string fails.
  EXPECT_EQ(shown.rfind("MIT License", 0), 0u) << shown;
  // Searched inside the panel only, so a Back button elsewhere in the menu is not clicked instead.
  for (engine::Button* b : Credits().GetComponentsInChildren<engine::Button>())
    if (b->sceneObject().name() == "Back") b->Click();
  Step();
  EXPECT_FALSE(Credits().activeSelf());
}

TEST_F(CreditsAndSoundsTest, EveryButtonOfTheMenuClicks) {
  auto* sfx = world().FindFirst<Game::ButtonSFX>();
  ASSERT_NE(sfx, nullptr);
  EXPECT_EQ(std::size_t(sfx->hookedButtons()), world().FindAll<engine::Button>(true).size());
  auto* source = sfx->audioSource.get();
  ASSERT_NE(source, nullptr);
  // Silence beforehand makes the playing source below the work of this one click.
  EXPECT_FALSE(source->isPlaying());
  ButtonNamed("Credits").Click();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->clip->name(), "Click");
}

TEST_F(CreditsAndSoundsTest, TheYardHasOneOfItsArrangementsOut) {
  engine::SceneObject* props = nullptr;
  world().VisitObjects(true, [&](const engine::SceneObject& o) {
    if (o.name() == "YardProps") props = const_cast<engine::SceneObject*>(&o);
    return props == nullptr;
  });
  ASSERT_NE(props, nullptr);
  ASSERT_EQ(props->childCount(), 3u);
  int out = 0;
  // Each active child adds 1, so the sum is the number of arrangements showing.
  for (std::size_t i = 0; i < props->childCount(); ++i) out += props->child(i).activeSelf();
  EXPECT_EQ(out, 1);
}

TEST_F(CreditsAndSoundsTest, QuitEndsTheRunWithTheStoreSaved) {
  // A fresh change gives Quit something to save; otherwise zero pending changes would prove
  // nothing.
  app().store().SetInt("Coins", 999);
  ButtonNamed("Quit").Click();
  EXPECT_EQ(app().store().pendingChanges(), 0u);
  EXPECT_FALSE(app().Frame());
}

}  // namespace
