// Each care scene played headless by its scripted player, as a person would: from the start panel
// through the mini-game to the finish panel and back to the menu, on the game's own content.

#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/assets/AssetLibrary.h"
#include "engine/scene/Scene.h"
#include "engine/store/PreferenceStore.h"
#include "game/core/GameManager.h"
#include "game/core/SceneType.h"
#include "game/racing/PlayerHorse.h"
#include "game/racing/RacerDataSO.h"
#include "game/stable/CareSettingsSO.h"
#include "game/tutorial/TutorialManager.h"
#include "scenes/care/CareFlow.h"
#include "engine/ui/Button.h"
#include "scenes/gameplay/RunReport.h"
#include "support/TestWorld.h"

namespace {

using scenes::care::CareFlow;

// One row of the table. The name serves as the start option, the key of the care settings, the
// scene expected in the record and the suffix of the test's name, so it must match in all four.
struct Visit {
  const char* name;       // the scene's name, and the care content's
  SceneType scene;
  const char* tutorialKey;
  // Kept apart from the name because the two can differ: Grooming stores its visit under "groom".
  const char* visitKey;
};

// Listings and failures show the case by its name, not its bytes.
void PrintTo(const Visit& c, std::ostream* os) { *os << c.name; }

class CareSceneTest : public TestWorld, public ::testing::WithParamInterface<Visit> {
 protected:
  engine::Options MakeOptions() override {
    engine::Options o = TestWorld::MakeOptions();
    o.assetsDir = engine::AssetLibrary::DefaultFolder();
    o.autoplay = true;
    // GetParam() can be used this early because gtest sets the parameter before it constructs the
    // fixture.
    o.scene = GetParam().name;
    return o;
  }
  // The tutorial counters are static and outlive the world, so they are zeroed here; otherwise one
  // case would hand its progress to the next.
  void TearDown() override {
    TestWorld::TearDown();
    TutorialManager::tutorialcountMinigame1feed = TutorialManager::tutorialcountMinigame2treat =
        TutorialManager::tutorialcountMinigame3paddock = TutorialManager::tutorialcountMinigame4mockout =
            TutorialManager::tutorialcountMinigame5groom = 0;
  }
  // Can be null, which is why the wait for the menu tests the pointer before asking for its index.
  engine::Scene* Active() { return world().scenes().activeScene(); }
};

TEST_P(CareSceneTest, TheScriptedPlayerWinsTheVisitAndGoesBackToTheMenu) {
  const Visit& v = GetParam();
  world().scenes().LoadNow(int(v.scene));
  Step();
  auto* settings = engine::AssetLibrary::Current().Find<Game::CareSettingsSO>(v.name);
  ASSERT_NE(settings, nullptr);
  auto* gm = world().FindFirst<Game::GameManager>(true);
  ASSERT_NE(gm, nullptr);
  ASSERT_TRUE(gm->playerHorse);
  Game::RacerDataSO& horse = *gm->playerHorse->racerData;
  // Taken as plain copies before the visit is paid for. The horse is a reference to live data, so
  // reading these later would compare the results with themselves.
  int coins = gm->currentCoins(), health = horse.health(), love = horse.love(), energy = horse.horseData.energy,
      xp = horse.horseData.xp;

  // Reaching the menu is the end of the whole visit, so everything below is checked after the
  // payment, the reward and the scene change.
  ASSERT_TRUE(StepUntil([&] { return Active() && Active()->buildIndex() == int(SceneType::MainMenu); }, 240.0f))
      << "the visit did not reach the menu";
  scenes::RunRecorder* recorder = scenes::RunRecorder::Find();
  ASSERT_NE(recorder, nullptr);
  // Exactly one record: a visit written twice, or a second one started by the player, fails here.
  ASSERT_EQ(recorder->care.size(), 1u);
  const scenes::CareRecord& record = recorder->care[0];
  EXPECT_EQ(record.scene, v.name);
  EXPECT_EQ(record.outcome, "won");
  EXPECT_GT(record.seconds, 0.5f);
  const Game::RewardData& r = settings->reward;
  // The record holds the gain really made, not the reward offered: with health 95 and a reward of
  // 10, min(100, 105) - 95 gives 5.
  EXPECT_EQ(record.gains.health, std::min(100, health + r.health) - health) << "what was applied, up to the top";
  EXPECT_EQ(record.gains.love, std::min(100, love + r.love) - love);
  // Cost and reward both count: from 100 coins, a cost of 20 and a reward of 50 leave 130.
  EXPECT_EQ(gm->currentCoins(), coins - settings->coinCost + r.coins);
  EXPECT_EQ(horse.health(), std::min(100, health + r.health));
  EXPECT_EQ(horse.love(), std::min(100, love + r.love));
  // Energy and XP are expected in full, without the limit of 100 that holds for health and love.
  EXPECT_EQ(horse.horseData.energy, energy + r.energy);
  EXPECT_EQ(horse.horseData.xp, xp + r.xp);

  auto& store = engine::PreferenceStore::Current();
  // The fallback is 0, so a key that was never written fails just like one left at zero.
  EXPECT_EQ(store.GetInt(v.tutorialKey, 0), 1);
  EXPECT_EQ(store.GetInt(v.visitKey, 0), 1);
  if (v.scene == SceneType::Grooming) {
    EXPECT_TRUE(std::filesystem::exists(dataDir() / "snapshot.png"));
  }
}

// The last argument names each case after its scene. gtest needs these names to be unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Scenes, CareSceneTest,
                         ::testing::Values(Visit{"Feed", SceneType::Feed, "Tutorial1", "Feed"},
                                           Visit{"Treat", SceneType::Treat, "Tutorial2", "Treat"},
                                           Visit{"Grooming", SceneType::Grooming, "Tutorial5", "groom"},
                                           Visit{"PadockCleanUp", SceneType::PadockCleanUp, "Tutorial3", "paddock"},
                                           Visit{"MockOut", SceneType::MockOut, "Tutorial4", "mockout"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same scenes played by nobody: what a visit costs and what a failure leaves.
class CareVisitTest : public TestWorld {
 protected:
  engine::Options MakeOptions() override {
    engine::Options o = TestWorld::MakeOptions();
    o.assetsDir = engine::AssetLibrary::DefaultFolder();
    return o;
  }
  // Throws when the flow is absent because gtest's ASSERT macros work only in functions returning
  // void, and this one has to return a reference.
  CareFlow& Open(SceneType scene) {
    world().scenes().LoadNow(int(scene));
    Step();
    CareFlow* flow = world().FindFirst<CareFlow>();
    if (!flow) throw std::runtime_error("no care flow in the scene");
    return *flow;
  }
};

TEST_F(CareVisitTest, ThePaddockRunOutOfTimeFailsAndGivesNothingButThePaymentStays) {
  CareFlow& flow = Open(SceneType::PadockCleanUp);
  auto* gm = world().FindFirst<Game::GameManager>(true);
  ASSERT_NE(gm, nullptr);
  int coins = gm->currentCoins();
  Game::RacerDataSO& horse = *gm->playerHorse->racerData;
  int xp = horse.horseData.xp;
  flow.Begin();
  // Checked with no frame in between: Begin itself takes the payment.
  EXPECT_EQ(gm->currentCoins(), coins - flow.settings->coinCost);
  // Steps half a second past the limit; with a limit of 45 that is 45.5 s, during which nobody
  // does a chore.
  StepSeconds(flow.settings->Value("timeLimit", 45.0f) + 0.5f);
  EXPECT_EQ(flow.state(), CareFlow::State::Failed);
  EXPECT_EQ(horse.horseData.xp, xp);
  ASSERT_EQ(scenes::RunRecorder::Find()->care.size(), 1u);
  EXPECT_EQ(scenes::RunRecorder::Find()->care[0].outcome, "failed");
  EXPECT_EQ(engine::PreferenceStore::Current().GetInt("Tutorial3", 0), 0);  // not won: the tutorial stays
}

TEST_F(CareVisitTest, WithoutTheCoinsTheVisitCannotStart) {
  CareFlow& flow = Open(SceneType::Treat);
  auto* gm = world().FindFirst<Game::GameManager>(true);
  // One coin short is the nearest case that must be refused: for a cost of 20 the player holds 19.
  // The frame stepped next lets the button take up the new balance.
  gm->SetCurrentCoins(flow.settings->coinCost - 1);
  Step();
  EXPECT_FALSE(flow.startButton->interactable);
  // Calls Begin directly, past the disabled button, to show that the flow refuses by itself: it
  // stays in Intro and takes no coins.
  flow.Begin();
  EXPECT_EQ(flow.state(), CareFlow::State::Intro);
  EXPECT_EQ(gm->currentCoins(), flow.settings->coinCost - 1);
}

}  // namespace
