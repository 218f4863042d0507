// Whole levels through the Gameplay scene on the game's content: the scripted player wins the
// first level (completed, the next unlocked and both saved, three stars, the objectives met and
// shown, Next level pays the next level's entry) and loses one against rivals far too fast for it
// (failed, nothing unlocked, Restart pays the entry, a horse that cannot pay gets the popup); and
// a first run's race tutorial freezes the race until its step is pressed, and hides under the
// pause panel.

#include <gtest/gtest.h>

#include "engine/assets/AssetLibrary.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/UISystem.h"
#include "game/core/BrixPlayerPrefs.h"
#include "game/core/GameManager.h"
#include "game/core/SceneType.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelsData.h"
#include "game/levels/PrisonLevelManager.h"
#include "game/levels/PrisonQuestManager.h"
#include "game/racing/HeadStart.h"
#include "game/racing/LapController.h"
#include "game/racing/PlayerHorse.h"
#include "game/racing/RaceManager.h"
#include "game/racing/RacerDataSO.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/tutorialPanelController.h"
#include "scenes/gameplay/LevelResultScreen.h"
#include "scenes/gameplay/RaceFlow.h"
#include "scenes/gameplay/RunReport.h"
#include "support/TestWorld.h"

namespace {

using BRIXTOOLS::DataManagement::BrixPlayerPrefs;
using BRIXTOOLS::LevelManagement::LevelData;
using BRIXTOOLS::LevelManagement::LevelsData;

class LevelSceneTest : public TestWorld {
 protected:
  engine::Options MakeOptions() override {
    engine::Options o = TestWorld::MakeOptions();
    o.assetsDir = engine::AssetLibrary::DefaultFolder();
    o.autoplay = true;
    o.races = 5;
    o.seed = 4;  // a race the scripted rider wins: the tests follow a won first level
    return o;
  }
  void TearDown() override {
    TutorialManager::tutorialcountOthergame = 0;
    TestWorld::TearDown();
  }
  void Load(bool tutorialDone = true) {
    app().store().SetInt("Tutorial", tutorialDone ? 1 : 0);
    world().scenes().LoadNow(int(SceneType::Gameplay));
    Step();
  }
  LevelsData& levels() { return app().assets().Get<LevelsData>("StuntLevels"); }
  LevelData& level(int i) { return *levels().levels[std::size_t(i)]; }
  Game::RacerDataSO& horse() { return *Find<Game::GameManager>().playerHorse->racerData; }
  bool ResultShown() {
    auto* flow = world().FindFirst<scenes::RaceFlow>(true);
    return flow && flow->resultShown();
  }
  engine::SceneObject* Named(const std::string& name) {
    for (engine::SceneObject* s : world().AllObjects(true))
      if (s->name() == name) return s;
    return nullptr;
  }
};

TEST_F(LevelSceneTest, WinningTheFirstLevelCompletesItUnlocksTheNextAndNextLevelPaysItsEntry) {
  Load();
  Game::RacerDataSO& record = horse();
  ASSERT_TRUE(StepUntil([&] { return ResultShown(); }, 150.0f));
  EXPECT_TRUE(Find<scenes::RaceFlow>().levelWon());
  EXPECT_TRUE(level(0).hasCompleted);
  EXPECT_TRUE(level(1).isUnlocked);
  EXPECT_TRUE(BrixPlayerPrefs::LoadBool("StuntLevelsleVEl0COMPLEteD"));
  EXPECT_TRUE(BrixPlayerPrefs::LoadBool("StuntLevelsleVEl1UNLOCked"));
  EXPECT_EQ(BrixPlayerPrefs::LoadInt("StuntLevelsleVEl0HighsCOrE"), 3) << "a win's three stars";
  auto& panel = Find<scenes::LevelResultPanel>();
  EXPECT_EQ(panel.title->text(), "Level complete!");
  EXPECT_TRUE(Named("LevelComplete")->activeSelf());
  EXPECT_FALSE(Named("LevelFailed")->activeSelf());
  EXPECT_TRUE(Named("NextLevelButton")->activeSelf());
  // The objectives as the race reported them, on the screen and in the report.
  auto& quests = Find<PrisonQuestManager>();
  ASSERT_EQ(quests.quests.size(), 2u);
  EXPECT_TRUE(quests.quests[1].hasCompleted) << "first place is in the top three";
  EXPECT_NE(panel.objectiveNames[0]->text().find(quests.quests[0].name), std::string::npos);
  EXPECT_EQ(panel.objectiveProgress[1]->text(), "1 / 1");
  EXPECT_FALSE(panel.objectiveRows[2]->activeSelf()) << "two objectives, two rows";
  auto& race = scenes::RunRecorder::Find()->races.back();
  EXPECT_EQ(race.level, 0);
  EXPECT_EQ(race.result, "won");
  EXPECT_EQ(race.stars, 3);
  ASSERT_EQ(race.objectives.size(), 2u);
  EXPECT_EQ(race.objectives[1].event, "topThree");
  EXPECT_TRUE(race.objectives[1].completed);
  EXPECT_FALSE(Find<Game::RaceManager>().horses[0]) << "the level's end took the horses off";
  std::string report = scenes::ReportJson(app());
  EXPECT_NE(report.find(R"({"index": 0, "name": "Meadow Dash", "unlocked": true, "completed": true, "highScore": 3})"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find(R"({"index": 1, "name": "Orchard Trot", "unlocked": true, "completed": false, "highScore": 0})"),
            std::string::npos);
  EXPECT_NE(report.find(R"("result": "won")"), std::string::npos);

  // The scripted player presses Next level: level 1's entry is paid and level 1 loads.
  int health = record.health(), love = record.love(), energy = record.energy();
  engine::Ref<scenes::RaceFlow> firstFlow(&Find<scenes::RaceFlow>());
  ASSERT_TRUE(StepUntil([&] { return !firstFlow && world().FindFirst<Game::RaceManager>(); }, 12.0f));
  EXPECT_EQ(levels().CurrentLevelIndex, 1);
  EXPECT_EQ(record.health(), health - level(1).healthCost);
  EXPECT_EQ(record.love(), love - level(1).loveCost);
  EXPECT_EQ(record.energy(), energy - level(1).energyCost);
  EXPECT_EQ(Find<Game::RaceManager>().lapController->lapsCount(), level(1).race.laps);
}

TEST_F(LevelSceneTest, LosingALevelUnlocksNothingAndRestartPaysOrShowsThePopup) {
  level(0).race.rivalPace = {4.0f, 5.0f};  // rivals the player cannot live with
  Load();
  Game::RacerDataSO& record = horse();
  ASSERT_TRUE(StepUntil([&] { return ResultShown(); }, 150.0f));
  auto& flow = Find<scenes::RaceFlow>();
  EXPECT_FALSE(flow.levelWon());
  EXPECT_FALSE(level(0).hasCompleted);
  EXPECT_FALSE(level(1).isUnlocked);
  EXPECT_FALSE(BrixPlayerPrefs::LoadBool("StuntLevelsleVEl1UNLOCked"));
  EXPECT_EQ(Find<scenes::LevelResultPanel>().title->text(), "Level failed");
  EXPECT_NE(Find<scenes::LevelResultPanel>().levelLine->text().find("win the race to clear it"), std::string::npos)
      << "stars from the objectives do not clear a level: the screen says what does";
  EXPECT_FALSE(Named("NextLevelButton")->activeSelf());
  EXPECT_EQ(scenes::RunRecorder::Find()->races.back().result, "failed");

  // A horse too tired for the entry: Restart shows the popup, pays nothing, loads nothing.
  record.SetEnergy(level(0).energyCost - 1);
  int health = record.health();
  flow.restartButton->Click();
  EXPECT_TRUE(Named("RequirementsNotMet")->activeSelf());
  EXPECT_EQ(record.health(), health);
  // Rested, it pays and the level loads again.
  record.SetEnergy(50);
  flow.restartButton->Click();
  EXPECT_EQ(record.energy(), 50 - level(0).energyCost);
  EXPECT_EQ(record.health(), health - level(0).healthCost);
  engine::Ref<scenes::RaceFlow> oldFlow(&flow);
  ASSERT_TRUE(StepUntil([&] { return !oldFlow && world().FindFirst<scenes::RaceFlow>(); }, 12.0f));
  EXPECT_EQ(levels().CurrentLevelIndex, 0);
}

TEST_F(LevelSceneTest, AFirstRunsRaceTutorialFreezesTheRaceUntilItsStepIsPressed) {
  Load(false);
  EXPECT_EQ(TutorialManager::tutorialcountOthergame, 0) << "the flags come from the store";
  auto* controller = tutorialPanelController::instance.get();
  ASSERT_NE(controller, nullptr);
  engine::SceneObject* start = controller->Entry(1);
  ASSERT_NE(start, nullptr);
  ASSERT_TRUE(StepUntil([&] { return start->activeInHierarchy(); }, 10.0f)) << "shown after the start";
  EXPECT_EQ(world().clock().timeScale(), 0.0f);
  // The scripted player reads it and presses its button; the race runs on.
  ASSERT_TRUE(StepUntil([&] { return !start->activeInHierarchy(); }, 3.0f));
  EXPECT_EQ(world().clock().timeScale(), 1.0f);
  // The whole first-run chain ends with the level-complete tip, which finishes the tutorial.
  ASSERT_TRUE(StepUntil([&] { return ResultShown(); }, 150.0f));
  ASSERT_TRUE(StepUntil([&] { return TutorialManager::tutorialcountOthergame == 1; }, 5.0f));
  EXPECT_EQ(app().store().GetInt("Tutorial", 0), 1);
}

TEST_F(LevelSceneTest, ThePausePanelCoversTheRaceTutorialsCard) {
  Load(false);
  engine::SceneObject* start = tutorialPanelController::instance->Entry(1);
  ASSERT_NE(start, nullptr);
  ASSERT_TRUE(StepUntil([&] { return start->activeInHierarchy(); }, 10.0f));
  auto* card = start->GetComponentInChildren<engine::Button>();
  ASSERT_NE(card, nullptr);
  const engine::Vec2 onCard = card->GetComponent<engine::ScreenRect>()->ScreenBounds().center();
  ASSERT_EQ(engine::UISystem::TargetAt(onCard), card) << "the card takes a tap before the pause";

  Find<scenes::RaceFlow>().Pause();
  Step();
  engine::Graphic* top = engine::UISystem::GraphicAt(onCard);
  ASSERT_NE(top, nullptr);
  bool underPause = false;
  for (engine::SceneObject* o = &top->sceneObject(); o; o = o->parent()) underPause |= o->name() == "PauseShade";
  EXPECT_TRUE(underPause) << "the tutorial's card shows through the pause panel: " << top->sceneObject().name();
  EXPECT_NE(engine::UISystem::TargetAt(onCard), card);
}

}  // namespace
