/*
 * Drives the controller that shows tutorial entries by index, hides them, and freezes the game
 * clock while a step waits for the player. Most of its operations depend on two values: the static
 * tutorialcountOthergame, which is 1 once the main tutorial is finished, and the controller's own
 * press count, which ends the freezing. Delayed steps run on game time, so a frozen clock holds
 * them back too. The fixture therefore resets both the counter and the time scale after a test.
 */
#include "game/tutorial/tutorialPanelController.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/tutorial/TutorialManager.h"
#include "support/TestWorld.h"

namespace {

class TutorialPanelTest : public TestWorld {};

TEST_F(TutorialPanelTest, AShortObjectListIsReportedOnceNotEveryFrame) {
  auto& panel = Create("tutorial").AddComponent<tutorialPanelController>();
  panel.ObjectsofTutorial.emplace_back(&Create("step0"));
  LogCapture log;
  EXPECT_NE(panel.Entry(0), nullptr);
  // The list has one entry, so index 7 is past its end. Five lookups return null, yet the log gets
  // one message.
  for (int frame = 0; frame < 5; ++frame) EXPECT_EQ(panel.Entry(7), nullptr);
  EXPECT_EQ(log.Count("no tutorial object"), 1);
}

}  // namespace

namespace {

// A controller with ten numbered objects, all off, on a fresh run (main tutorial pending).
class RaceTutorialTest : public TestWorld {
 protected:
  // The main tutorial is marked as pending before the controller is created. Every entry gets a
  // holder of its own, so that operations on an entry's parent affect no other entry, and an
  // Image, whose enabled state PnlDisable changes.
  void SetUp() override {
    TestWorld::SetUp();
    TutorialManager::tutorialcountOthergame = 0;
    panel = &Create("tutorial").AddComponent<tutorialPanelController>();
    for (int i = 0; i < 10; ++i) {
      engine::SceneObject& holder = Create("holder" + std::to_string(i));
      engine::SceneObject& o = holder.CreateChild("step" + std::to_string(i));
      o.AddComponent<engine::Image>();
      o.SetActive(false);
      panel->ObjectsofTutorial.emplace_back(&o);
    }
    Step();
  }
  // Several tests end with the clock frozen. Without the reset, the next test would start with its
  // game time standing still.
  void TearDown() override {
    TutorialManager::tutorialcountOthergame = 0;
    engine::Time::SetTimeScale(1.0f);
    TestWorld::TearDown();
  }
  engine::SceneObject& entry(int i) { return *panel->ObjectsofTutorial[std::size_t(i)]; }
  float timeScale() { return world().clock().timeScale(); }
  tutorialPanelController* panel = nullptr;
};

TEST_F(RaceTutorialTest, FreezingStepsActUntilTheFirstPressOnly) {
  panel->timescalehang();
  EXPECT_EQ(timeScale(), 0.0f);
  panel->timescalego();
  EXPECT_EQ(timeScale(), 1.0f);
  // The press is counted, and timescalehang looks at that count, so the call after it leaves the
  // scale at 1.
  panel->Stoptimescaleonbtn();
  panel->timescalehang();
  EXPECT_EQ(timeScale(), 1.0f) << "after the first press nothing freezes";
}

TEST_F(RaceTutorialTest, TheCameraStepShowsItsObjectAndParentAndFreezesAfterGameTime) {
  panel->Stoptimescalehangeffect(1.0f);
  // The delay is 1 s: at 0.5 s nothing shows yet, and at 1.1 s the entry is up and the clock
  // stands.
  StepSeconds(0.5f);
  EXPECT_FALSE(entry(2).activeSelf());
  StepSeconds(0.6f);
  // activeInHierarchy needs the holder to be on as well as the entry itself.
  EXPECT_TRUE(entry(2).activeInHierarchy());
  EXPECT_EQ(timeScale(), 0.0f);
}

TEST_F(RaceTutorialTest, APressBeforeTheDelayedMovementStepLeavesOnlyItsFirstLogLine) {
  LogCapture log;
  panel->Stoptimescale(2.0f);
  // The press comes before the 2 s delay is over, so when the step comes due at 2.1 s it shows no
  // entry and does not freeze the clock.
  panel->Stoptimescaleonbtn();
  StepSeconds(2.1f);
  EXPECT_TRUE(log.Contains("ara"));
  EXPECT_FALSE(log.Contains("idrbagya"));
  EXPECT_FALSE(entry(3).activeSelf());
  EXPECT_FALSE(entry(9).activeSelf());
  EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(RaceTutorialTest, TheMovementStepShowsEntriesNineAndThreeAndFreezes) {
  panel->Stoptimescale(1.0f);
  StepSeconds(1.1f);
  EXPECT_TRUE(entry(3).activeSelf());
  EXPECT_TRUE(entry(9).activeSelf());
  EXPECT_EQ(timeScale(), 0.0f);
  // Frozen: the game clock stands still, so a second delayed step never comes due.
  panel->Stoptimescalehangeffect(0.5f);
  // 120 frames would be 2 s of running time, well past the 0.5 s delay, but at a time scale of 0
  // they add nothing.
  Step(120);
  EXPECT_FALSE(entry(2).activeSelf());
}

TEST_F(RaceTutorialTest, PnlDisableHidesTheEntryAndItsPictures) {
  // A picture one level down shows that PnlDisable switches off the Images of the children too,
  // not just the entry's own.
  entry(4).CreateChild("inner").AddComponent<engine::Image>();
  panel->PnlShow(4);
  EXPECT_TRUE(entry(4).activeSelf());
  panel->PnlDisable(4);
  EXPECT_FALSE(entry(4).activeSelf());
  EXPECT_FALSE(entry(4).GetComponent<engine::Image>()->enabled());
  EXPECT_FALSE(entry(4).child(0).GetComponent<engine::Image>()->enabled());
  panel->PnlparentShow(5);
  EXPECT_TRUE(entry(5).parent()->activeSelf());
  panel->Pnlparentdisable(5);
  EXPECT_FALSE(entry(5).parent()->activeSelf());
}

TEST_F(RaceTutorialTest, AfterTheMainTutorialOnlyTheUngatedOperationsAct) {
  // Sets the static counter for this run and the stored key for later ones.
  panel->CompleteTutorialOther();
  EXPECT_EQ(TutorialManager::tutorialcountOthergame, 1);
  EXPECT_EQ(app().store().GetInt("Tutorial", 0), 1);
  panel->timescalehang();
  EXPECT_EQ(timeScale(), 1.0f);
  panel->PnlShow(1);
  EXPECT_FALSE(entry(1).activeSelf());
  // A press is still counted after the main tutorial, just as EnablenewImgs below still writes its
  // marks.
  panel->Stoptimescaleonbtn();
  EXPECT_EQ(panel->count, 1);
  panel->EnablenewImgs();
  for (const char* key : {"Feed", "Treat", "paddock", "groom", "mockout"}) {
    EXPECT_TRUE(app().store().HasKey(key)) << key;
    // The fallback of 5 makes a missing key fail, so a 0 must really be stored.
    EXPECT_EQ(app().store().GetInt(key, 5), 0) << key;
  }
}

TEST_F(RaceTutorialTest, TheLevelTipsOpenTheirEntryWhenTheirScreenOpensOnAFirstRun) {
  engine::SceneObject& complete = Create("complete");
  // Both screens are built switched off, because the tip is meant to open at the moment its screen
  // does.
  complete.SetActive(false);
  complete.AddComponent<LevelCompleteTutorial>();
  engine::SceneObject& failed = Create("failed");
  failed.SetActive(false);
  failed.AddComponent<Levelfailedtutorial>();
  LogCapture log;
  complete.SetActive(true);
  Step();
  EXPECT_TRUE(entry(4).activeSelf());
  EXPECT_TRUE(log.Contains("ssss"));
  EXPECT_FALSE(entry(6).activeSelf());
  // Raised between the two screens, so the first opens on a pending tutorial and the second on a
  // finished one, in the same world.
  TutorialManager::tutorialcountOthergame = 1;
  failed.SetActive(true);
  Step();
  EXPECT_FALSE(entry(6).activeSelf()) << "a finished tutorial shows no tip";
}

TEST_F(RaceTutorialTest, LevelEventsAreReportedAsProgressionEvents) {
  std::vector<std::pair<int, std::string>> sent;
  // The hook is static and captures the local list by reference. It is cleared before the first
  // ASSERT, which could leave the test early and keep the hook pointing at a list that is gone.
  tutorialPanelController::sendProgressionEvent = [&](int status, const std::string& text) {
    sent.emplace_back(status, text);
  };
  panel->LevelcomreportingAnalytics();
  panel->LevelfailreportingAnalytics();
  tutorialPanelController::sendProgressionEvent = nullptr;
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].first, 2);
  // rfind with position 0 matches at the start of the text alone, so this checks the prefix and
  // leaves the rest open.
  EXPECT_EQ(sent[0].second.rfind("LevelCompleted:", 0), 0u);
  EXPECT_EQ(sent[1].first, 3);
  EXPECT_EQ(sent[1].second.rfind("LevelFailed:", 0), 0u);
}

}  // namespace
