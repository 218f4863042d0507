#pragma once
// A headless run on the game's own content: the fixture of the tests that open the real scenes
// (menus, race, care games) and look at what a player would see.

#include "engine/assets/AssetLibrary.h"
#include "engine/scene/World.h"
#include "game/core/SceneType.h"
#include "game/tutorial/TutorialManager.h"
#include "support/TestWorld.h"

namespace testing_support {

class ContentWorld : public TestWorld {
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
  // Loads the scene and runs two frames, so everything built in it has started.
  void Open(SceneType scene) {
    world().scenes().LoadNow(int(scene));
    Step(2);
  }
  bool autoplay = false;  // set in the constructor: the scripted players run
};

}  // namespace testing_support
