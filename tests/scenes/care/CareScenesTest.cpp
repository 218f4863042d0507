// Each care scene played headless by its scripted player, as a person would: from the start panel
// through the mini-game to the finish panel and back to the menu, on the game's own content.

#include <gtest/gtest.h>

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
#include "scenes/gameplay/RunReport.h"
#include "support/TestWorld.h"

namespace {

using scenes::care::CareFlow;

struct Visit {
  const char* name;       // the scene's name, and the care content's
  SceneType scene;
  const char* tutorialKey;
  const char* visitKey;
};

class CareSceneTest : public TestWorld, public ::testing::WithParamInterface<Visit> {
 protected:
  engine::Options MakeOptions() override {
    engine::Options o = TestWorld::MakeOptions();
    o.assetsDir = engine::AssetLibrary::DefaultFolder();
    o.autoplay = true;
    o.scene = GetParam().name;
    return o;
  }
  void TearDown() override {
    TestWorld::TearDown();
    TutorialManager::tutorialcountMinigame1feed = TutorialManager::tutorialcountMinigame2treat =
        TutorialManager::tutorialcountMinigame3paddock = TutorialManager::tutorialcountMinigame4mockout =
            TutorialManager::tutorialcountMinigame5groom = 0;
  }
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
  int coins = gm->currentCoins(), health = horse.health(), love = horse.love(), energy = horse.horseData.energy,
      xp = horse.horseData.xp;

  ASSERT_TRUE(StepUntil([&] { return Active() && Active()->buildIndex() == int(SceneType::MainMenu); }, 240.0f))
      << "the visit did not reach the menu";
  scenes::RunRecorder* recorder = scenes::RunRecorder::Find();
  ASSERT_NE(recorder, nullptr);
  ASSERT_EQ(recorder->care.size(), 1u);
  const scenes::CareRecord& record = recorder->care[0];
  EXPECT_EQ(record.scene, v.name);
  EXPECT_EQ(record.outcome, "won");
  EXPECT_GT(record.seconds, 0.5f);
  const Game::RewardData& r = settings->reward;
  EXPECT_EQ(record.gains.health, r.health);
  EXPECT_EQ(gm->currentCoins(), coins - settings->coinCost + r.coins);
  EXPECT_EQ(horse.health(), std::min(100, health + r.health));
  EXPECT_EQ(horse.love(), std::min(100, love + r.love));
  EXPECT_EQ(horse.horseData.energy, energy + r.energy);
  EXPECT_EQ(horse.horseData.xp, xp + r.xp);

  auto& store = engine::PreferenceStore::Current();
  EXPECT_EQ(store.GetInt(v.tutorialKey, 0), 1);
  EXPECT_EQ(store.GetInt(v.visitKey, 0), 1);
}

INSTANTIATE_TEST_SUITE_P(Scenes, CareSceneTest,
                         ::testing::Values(Visit{"Feed", SceneType::Feed, "Tutorial1", "Feed"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
