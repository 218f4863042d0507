// Objectives and quest trees: progress is clamped to 0..required, completion is reported once,
// reports of another kind are ignored, and the display reads "current / required".

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "game/levels/PrisonQuestManager.h"
#include "game/levels/Quest.h"
#include "support/TestWorld.h"

namespace {

using BRIXTOOLS::QuestSystem::Quest;
using BRIXTOOLS::QuestSystem::QuestsTreeDataSO;
using BRIXTOOLS::QuestSystem::QuestType;

class QuestTest : public TestWorld {
 protected:
  // Makes a list with one quest per entry of `required`, each with its own scene object, and
  // records its events in the fields below. A test that calls this twice gets both lists' events
  // in the same fields.
  PrisonQuestManager& Manager(std::vector<int> required) {
    engine::SceneObject& o = Create("Objectives");
    // The object stays off while quests and listeners are added, so the list finds them in place
    // when it is switched on at the end.
    o.SetActive(false);
    auto& m = o.AddComponent<PrisonQuestManager>();
    for (int r : required) {
      PrisonQuest q;
      // The size is read before the push, so the names run q0, q1 and so on.
      q.name = "q" + std::to_string(m.quests.size());
      q.requiredQuantity = r;
      q.questGameObj = &Create("objects" + std::to_string(m.quests.size()));
      m.quests.push_back(std::move(q));
    }
    m.onCurrentQuestProgressed.Add([this](int v) { progressed.push_back(v); });
    m.onCurrentQuestCompleted.Add([this] { ++completed; });
    m.onQuestsCompleted.Add([this] { ++allDone; });
    o.SetActive(true);  // created: the list resets and the first quest starts
    return m;
  }
  std::vector<int> progressed;
  int completed = 0;
  int allDone = 0;
};

TEST_F(QuestTest, ReportsOfThreeFourAndTwoShowThreeThenFiveAndCompleteOnce) {
  auto& m = Manager({5});
  m.CurrentQuestProgressed(3, QuestType::Default);
  m.CurrentQuestProgressed(4, QuestType::Default);
  m.CurrentQuestProgressed(2, QuestType::Default);
  // 3 is taken as it is, 3 + 4 = 7 is cut to 5, and 5 + 2 is cut to 5 again. The third report
  // still raises the progress event, but not a second completion.
  EXPECT_EQ(progressed, (std::vector<int>{3, 5, 5}));
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(m.quests[0].hasCompleted);
}

TEST_F(QuestTest, AReportOfAnotherKindIsIgnoredAndNegativeOnesTakeProgressBack) {
  auto& m = Manager({3});
  // The kind is changed after the list has started, so it is compared at the time of each report.
  m.quests[0].questType = QuestType::PassRivals;
  m.CurrentQuestProgressed(2, QuestType::Win);
  EXPECT_TRUE(progressed.empty());
  m.CurrentQuestProgressed(2, QuestType::PassRivals);
  m.CurrentQuestProgressed(-5, QuestType::PassRivals);
  // The Win report left no entry. 2 - 5 = -3 is raised to 0, and the event carries the clamped
  // value, not the change.
  EXPECT_EQ(progressed, (std::vector<int>{2, 0}));
}

TEST_F(QuestTest, OnlyTheCurrentQuestsObjectsAreActiveAndTheLastStaysAfterTheEnd) {
  auto& m = Manager({1, 1});
  EXPECT_TRUE(m.quests[0].questGameObj->activeSelf());
  EXPECT_FALSE(m.quests[1].questGameObj->activeSelf());
  // Moving on does not ask for the current quest to be completed: nothing has been reported here.
  m.MoveToNextQuest();
  EXPECT_FALSE(m.quests[0].questGameObj->activeSelf());
  EXPECT_TRUE(m.quests[1].questGameObj->activeSelf());
  // There is no third quest, so this call raises the all-done event and leaves the index at 1
  // instead of stepping past the list.
  m.MoveToNextQuest();
  EXPECT_EQ(allDone, 1);
  EXPECT_EQ(m.curentQuestIndex, 1);
  EXPECT_TRUE(m.quests[1].questGameObj->activeSelf());
}

TEST_F(QuestTest, AFreshOneStepQuestReadsZeroOfOne) {
  auto& m = Manager({1});
  auto& display = Create("Display").AddComponent<QuestProgressDisplay>();
  display.progressText = Create("Text").AddComponent<engine::Text>("");
  // The display is not bound to the list in this test, so it is handed the quest by hand before
  // and after the report.
  display.HandleQuestProressed(m.quests[0]);
  EXPECT_EQ(display.progressText->text(), "0 / 1");
  m.CurrentQuestProgressed(1, QuestType::Default);
  display.HandleQuestProressed(m.quests[0]);
  EXPECT_EQ(display.progressText->text(), "1 / 1");
}

TEST_F(QuestTest, AProgressorReportsItsKindToTheScenesList) {
  auto& m = Manager({2});
  auto& progressor = Create("Reporter").AddComponent<QuestProgressor>();
  progressor.QuestProgressed(1);
  EXPECT_EQ(m.quests[0].currentQuantity, 1);
  // The first report counted because an untouched progressor has the same kind as an untouched
  // quest. With the kind changed, the quantity stays at 1.
  progressor.questType = QuestType::Sprints;
  progressor.QuestProgressed(1);
  EXPECT_EQ(m.quests[0].currentQuantity, 1);
}

TEST_F(QuestTest, AProgressorGivenAListReportsToThatListAlone) {
  // Creation order matters: this list is made first, so it is the one a progressor without a list
  // finds.
  auto& first = Manager({3});
  auto& own = Manager({3});
  auto& given = Create("Given").AddComponent<QuestProgressor>();
  given.manager = own;
  auto& unbound = Create("Unbound").AddComponent<QuestProgressor>();
  given.QuestProgressed(2);
  EXPECT_EQ(own.quests[0].currentQuantity, 2);
  EXPECT_EQ(first.quests[0].currentQuantity, 0);
  unbound.QuestProgressed(1);  // the world's first list
  EXPECT_EQ(first.quests[0].currentQuantity, 1);
  EXPECT_EQ(own.quests[0].currentQuantity, 2);
  // A list switched off counts nothing, whether given or found.
  own.SetEnabled(false);
  given.QuestProgressed(1);
  EXPECT_EQ(own.quests[0].currentQuantity, 2);
  // The other way of switching off: `own` had its component disabled, while here the whole object
  // is made inactive. Both must stop the counting.
  first.sceneObject().SetActive(false);
  unbound.QuestProgressed(1);
  EXPECT_EQ(first.quests[0].currentQuantity, 1);
  // Once the given list is gone, the reporter falls back to the world's first.
  own.SetEnabled(true);
  // Both lists are switched on again, so the next report can land in `first` only because `own` is
  // gone, not because it was off.
  first.sceneObject().SetActive(true);
  engine::World::Current().Destroy(own.sceneObject());
  // Carries out the pending destruction now, so the progressor's reference is already empty at the
  // next report. `own` must not be touched after this.
  engine::World::Current().FlushDestroyed();
  given.QuestProgressed(1);
  EXPECT_EQ(first.quests[0].currentQuantity, 2);
}

TEST(QuestTreeTest, ProgressIsClampedAndAZeroQuestCompletesOnItsFirstReport) {
  QuestsTreeDataSO tree;
  tree.quests.resize(2);
  tree.quests[0].requiredQuantity = 4;
  tree.quests[1].requiredQuantity = 0;
  std::vector<int> progressed;
  int completed = 0;
  // The tree holds one plain callback per event, set by assignment, where the scene's list takes
  // several listeners through Add.
  tree.onCurrentQuestProgressed = [&](int v) { progressed.push_back(v); };
  tree.onCurrentQuestCompleted = [&] { ++completed; };
  tree.QuestProgressed(1);
  tree.QuestProgressed(-3);
  // 0 + 1 = 1, then 1 - 3 = -2 is raised to 0.
  EXPECT_EQ(progressed, (std::vector<int>{1, 0}));
  tree.curentQuestIndex = 1;
  // A report of nothing is enough, as 0 already reaches the required 0. Completion is still
  // decided by a report, not by the index moving here.
  tree.QuestProgressed(0);
  EXPECT_EQ(completed, 1);
  tree.QuestProgressed(5);  // done: progress still reported, completion not again
  EXPECT_EQ(completed, 1);
  // The 5 was cut to the range 0..0, so the event carried 0.
  EXPECT_EQ(progressed.back(), 0);
  tree.ResetQuestTreeStatus();
  EXPECT_EQ(tree.curentQuestIndex, 0);
  EXPECT_FALSE(tree.quests[1].hasCompleted);
}

}  // namespace
