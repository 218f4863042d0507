/*
 * Tests loading scenes behind a loading screen with a progress bar. BrixSceneManager opens the
 * screen, starts the load, moves the bar and closes the screen once the new scene is active;
 * SceneLoader is the button component that passes its requests on. Loading takes several frames,
 * so tests step until IsLoading turns false before they look at the active scene.
 */
#include "game/core/BrixSceneManager.h"

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/core/SceneLoader.h"
#include "game/core/SceneType.h"
#include "support/TestWorld.h"

namespace {

using BRIXTOOLS::LevelManagement::BrixSceneManager;
using BRIXTOOLS::Utils::MiniComponents::LevelManagement::SceneLoader;

class BrixLoading : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    // The loader and its screen live in the keep-alive scene because they must outlast the scene
    // changes they cause. In an ordinary scene they would go with it and leave these pointers
    // dangling.
    engine::SceneObject& o = world().scenes().keepAliveScene().CreateObject("Toolkit");
    loader = &o.AddComponent<BrixSceneManager>();
    screen = &o.CreateChild("Screen");
    screen->SetActive(false);
    bar = &screen->AddComponent<engine::Image>();
    loader->loadingScreen = screen;
    loader->progressBar = bar;
    Step();
  }
  int Active() { return world().scenes().activeScene()->buildIndex(); }
  BrixSceneManager* loader = nullptr;
  engine::SceneObject* screen = nullptr;
  engine::Image* bar = nullptr;
};

TEST_F(BrixLoading, TheBarFollowsTheLoadAndTheScreenClosesWhenTheSceneIsIn) {
  loader->LoadScene(int(SceneType::Feed));
  EXPECT_TRUE(loader->IsLoading());
  EXPECT_TRUE(screen->activeSelf());
  EXPECT_EQ(bar->fillAmount(), 0.0f);
  ASSERT_TRUE(StepUntil([&] { return !loader->IsLoading(); }, 2.0f));
  EXPECT_EQ(Active(), int(SceneType::Feed));
  EXPECT_FALSE(screen->activeSelf());
  EXPECT_GT(bar->fillAmount(), 0.98f);
}

TEST_F(BrixLoading, TheSmoothedFillHoldsTheSceneBackUntilItIsNearlyFull) {
  loader->useConsistentLoadingSpeed = true;
  // With the smoothed speed the bar fills at its own pace. After half a second it has passed 0.3
  // but is not near full, so the switch to the new scene is still held back.
  loader->consistentLoadingSpeed = 2.0f;
  loader->LoadScene(std::string("Treat"));
  StepSeconds(0.5f);
  EXPECT_NE(Active(), int(SceneType::Treat)) << "the scene has loaded but waits for the bar";
  EXPECT_GT(bar->fillAmount(), 0.3f);
  ASSERT_TRUE(StepUntil([&] { return !loader->IsLoading(); }, 5.0f));
  EXPECT_EQ(Active(), int(SceneType::Treat));
}

TEST_F(BrixLoading, ASecondRequestIsDroppedAndAMissingSceneLogsOnce) {
  LogCapture log;
  // A missing scene must leave the loader idle and the screen closed; if it stayed in the loading
  // state, the request for Feed below would be dropped.
  loader->LoadScene(99);
  EXPECT_EQ(log.Count("no scene with build index 99"), 1);
  EXPECT_FALSE(loader->IsLoading());
  EXPECT_FALSE(screen->activeSelf());
  loader->LoadScene(int(SceneType::Feed));
  // Arrives while Feed is still loading. It is discarded and not queued, so Feed is the scene that
  // ends up active.
  loader->LoadScene(int(SceneType::Treat));
  ASSERT_TRUE(StepUntil([&] { return !loader->IsLoading(); }, 2.0f));
  EXPECT_EQ(Active(), int(SceneType::Feed));
}

TEST_F(BrixLoading, TheButtonComponentRestartsAndMovesOn) {
  // No reference to the loader is set on this component; its requests still reach the one in the
  // keep-alive scene.
  auto& buttons = world().scenes().keepAliveScene().CreateObject("Buttons").AddComponent<SceneLoader>();
  buttons.LoadScene(int(SceneType::Feed));
  ASSERT_TRUE(StepUntil([&] { return !loader->IsLoading(); }, 2.0f));
  buttons.LoadNextScene();
  ASSERT_TRUE(StepUntil([&] { return !loader->IsLoading(); }, 2.0f));
  EXPECT_EQ(Active(), int(SceneType::Treat));
  // The build index is the same before and after a restart, so it cannot show a reload. This
  // object was added by hand and is not part of the scene's data, so its Ref goes empty only if
  // the old copy was really unloaded.
  engine::Ref<engine::SceneObject> mark(&world().scenes().activeScene()->CreateObject("Mark"));
  buttons.RestartScene();
  ASSERT_TRUE(StepUntil([&] { return !loader->IsLoading(); }, 2.0f));
  EXPECT_EQ(Active(), int(SceneType::Treat));
  EXPECT_FALSE(mark) << "a fresh copy of the scene";
}

}  // namespace
