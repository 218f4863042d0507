#pragma once
// A headless run on the game's own content with the main menu open: the fixture of the menu's
// greeting, credits and sound tests.

#include "engine/assets/AssetLibrary.h"
#include "engine/scene/World.h"
#include "game/core/SceneType.h"
#include "game/tutorial/TutorialManager.h"
#include "support/TestWorld.h"

namespace testing_support {

class MenuWorld : public TestWorld {
 protected:
  engine::Options MakeOptions() override {
    engine::Options o = TestWorld::MakeOptions();
    o.assetsDir = engine::AssetLibrary::DefaultFolder();
    o.autoplay = autoplay;
    return o;
  }
  void TearDown() override {
    TutorialManager::tutorialcountOthergame = 0;  // a process-wide flag: the next test starts new
    TestWorld::TearDown();
  }
  void OpenMenu() {
    world().scenes().LoadNow(int(SceneType::MainMenu));
    Step(2);
  }
  bool autoplay = false;
};

}  // namespace testing_support
