// The main menu's tutorial: the first run, the badges by their own visit marks, and the finished
// tutorial's inert step operations.

#include <gtest/gtest.h>

#include "engine/store/PreferenceStore.h"
#include "game/tutorial/TutorialManager.h"
#include "support/TestWorld.h"

namespace {

class TutorialManagerTest : public TestWorld {
 protected:
  // The counter is static and may have been raised by a finished tutorial, so it is cleared before
  // another test can build a menu.
  void TearDown() override {
    TutorialManager::tutorialcountOthergame = 0;
    TestWorld::TearDown();
  }
  // Builds a menu with two steps and five badges and runs one frame. The lists are filled inside a
  // batch, so they are complete before that frame. A step's panel and its ObjEnable object start
  // off while its Objdisable object starts on, so opening a step is visible in each of them.
  // Calling it again builds another menu and points env at the new object.
  TutorialManager& Menu() {
    world().BeginBatch();
    engine::SceneObject& o = Create("Tutorial");
    env = &Create("Env");
    env->SetActive(false);
    auto& m = o.AddComponent<TutorialManager>();
    m.Env = *env;
    for (int i = 0; i < 2; ++i) {
      PanelInfo step;
      step.Panel = Create("Step");
      step.Panel->SetActive(false);
      step.Objdisable.emplace_back(&Create("Hidden"));
      step.ObjEnable.emplace_back(&Create("Shown"));
      step.ObjEnable.back()->SetActive(false);
      m.panelinfo.push_back(step);
    }
    for (int i = 0; i < 5; ++i) {
      m.imgnew.newimg.emplace_back(&Create("Badge"));
      m.imgnew.newimg.back()->SetActive(false);
    }
    world().EndBatch();
    Step();
    return m;
  }
  // Reads the badges in list order, which is feed, treat, paddock, mucking out, grooming.
  std::vector<bool> Badges(const TutorialManager& m) {
    std::vector<bool> on;
    for (auto& b : m.imgnew.newimg) on.push_back(b->activeSelf());
    return on;
  }
  engine::PreferenceStore& store() { return app().store(); }
  engine::SceneObject* env = nullptr;
};

TEST_F(TutorialManagerTest, AFirstRunShowsTheFirstStepAndEveryBadgeAndWritesTheVisitMarks) {
  auto& m = Menu();
  EXPECT_EQ(TutorialManager::instance.get(), &m);
  EXPECT_TRUE(env->activeSelf());
  EXPECT_TRUE(m.panelinfo[0].Panel->activeSelf());
  EXPECT_FALSE(m.panelinfo[0].Objdisable[0]->activeSelf());
  EXPECT_FALSE(m.panelinfo[1].Panel->activeSelf());
  EXPECT_EQ(Badges(m), std::vector<bool>(5, true));
  for (const char* key : {"Feed", "Treat", "paddock", "groom", "mockout"}) {
    EXPECT_TRUE(store().HasKey(key)) << key;
    // The fallback of -1 tells a stored 0 from a key that was not written.
    EXPECT_EQ(store().GetInt(key, -1), 0) << key;
  }
}

// A badge is on while its mark is 0. With "mockout" at 1 the result is on, on, on, off, on: index
// 3 belongs to mucking out and index 4 to grooming, the reverse of the key order used in the loop
// below.
TEST_F(TutorialManagerTest, EachBadgeFollowsItsOwnMarkWithMuckingOutBeforeGrooming) {
  struct Case { const char* visited; std::vector<bool> badges; };
  for (const Case& c : {Case{"Feed", {false, true, true, true, true}},
                        Case{"mockout", {true, true, true, false, true}},
                        Case{"groom", {true, true, true, true, false}}}) {
    // The marks are cleared in each round because the previous round left one of them at 1.
    for (const char* key : {"Feed", "Treat", "paddock", "groom", "mockout"}) store().SetInt(key, 0);
    store().SetInt(c.visited, 1);
    auto& m = Menu();
    EXPECT_EQ(Badges(m), c.badges) << c.visited;
    EXPECT_EQ(store().GetInt(c.visited), 1) << "the badges were not all reset";
  }
}

TEST_F(TutorialManagerTest, AfterTheTutorialIsFinishedNoStepShowsButTheBadgesStillFollowTheMarks) {
  auto& first = Menu();
  first.TutorialFinished();
  EXPECT_EQ(store().GetInt("Tutorial"), 1);
  store().SetInt("Treat", 1);
  // The finished state and the Treat mark have to come back from the store, since the new menu is
  // built in a new run.
  Restart();
  auto& m = Menu();
  EXPECT_EQ(TutorialManager::tutorialcountOthergame, 1);
  EXPECT_FALSE(m.panelinfo[0].Panel->activeSelf());
  // The first step would have hidden this object, so finding it still on shows that the step was
  // not opened at all.
  EXPECT_TRUE(m.panelinfo[0].Objdisable[0]->activeSelf());
  m.PanelShow(1);
  m.ObjEnable(1);
  m.ObjDisable(1);
  EXPECT_FALSE(m.panelinfo[1].Panel->activeSelf());
  EXPECT_FALSE(m.panelinfo[1].ObjEnable[0]->activeSelf());
  EXPECT_TRUE(m.panelinfo[1].Objdisable[0]->activeSelf());
  EXPECT_EQ(Badges(m), (std::vector<bool>{true, false, true, true, true}));
}

TEST_F(TutorialManagerTest, StepOperationsOutsideTheStepsDoNothing) {
  auto& m = Menu();
  // With two steps the valid indices are 0 and 1. 7 is far outside, -1 lies below the range, and 2
  // is the first index past the end. The calls with 0 and 1 that follow show that the manager
  // still works afterwards.
  m.PanelShow(7);
  m.PanelDisable(-1);
  m.ObjEnable(2);
  m.PanelDisable(0);
  EXPECT_FALSE(m.panelinfo[0].Panel->activeSelf());
  m.ObjEnable(1);
  EXPECT_TRUE(m.panelinfo[1].ObjEnable[0]->activeSelf());
}

}  // namespace
