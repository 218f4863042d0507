// The screens in motion on the game's own content: the menu's panels arrive each time they open
// and snap back when closed, a scene change comes in from black with taps held off meanwhile,
// and the result screen counts the reward up while the XP bar fills.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/AssetLibrary.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenRect.h"
#include "game/core/GameManager.h"
#include "game/core/SceneType.h"
#include "game/core/StuntSceneManager.h"
#include "game/levels/StuntSceneLoader.h"
#include "game/racing/LevelFinishUI.h"
#include "game/racing/PlayerHorse.h"
#include "game/racing/RaceManager.h"
#include "game/racing/RacerDataSO.h"
#include "game/toolkit/BrixUIFillAnimation.h"
#include "game/toolkit/BrixUITransformAnimation.h"
#include "game/toolkit/Fader.h"
#include "game/toolkit/UIMotionSO.h"
#include "game/tutorial/TutorialManager.h"
#include "scenes/gameplay/RaceFlow.h"
#include "scenes/gameplay/ResultMotion.h"
#include "scenes/mainmenu/Greeting.h"
#include "scenes/mainmenu/MenuFlow.h"
#include "scenes/ui/PanelMotion.h"
#include "support/ContentWorld.h"

namespace {

class ScreenMotionTest : public testing_support::ContentWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    // Both keys are written before a test opens a scene, so the menu finds the greeting seen and
    // the tutorial done.
    app().store().SetInt(scenes::kGreetingSeenKey, 1);
    app().store().SetInt("Tutorial", 1);
  }
  // Gives the first object of that name in the world's order; with duplicates, the later ones are
  // ignored.
  engine::SceneObject& Named(const std::string& name) {
    engine::SceneObject* found = nullptr;
    for (engine::SceneObject* s : world().AllObjects(true))
      if (s->name() == name && !found) found = s;
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
};

TEST_F(ScreenMotionTest, TheLevelListRisesIntoPlaceEachTimeItOpensAndSnapsBackWhenClosed) {
  Open(SceneType::MainMenu);
  auto& flow = Find<scenes::MenuFlow>();
  engine::SceneObject& sheet = *Named("LevelScreen").FindChild("Sheet");
  auto& rect = *sheet.GetComponent<engine::ScreenRect>();
  auto& rise = *sheet.GetComponent<BRIXTOOLS::UI::BrixUITransformAnimation>();
  // originalPosition is where the rise begins, not where the sheet belongs. The resting place is
  // that point plus the offset: a start at y = -80 with an offset of 80 rests at y = 0.
  const engine::Vec2 rest = engine::Vec2(rise.originalPosition) + engine::Vec2(rise.targetPositionOffset);
  const float distance = scenes::ui::Motion().slideDistance;
  EXPECT_FLOAT_EQ(rise.targetPositionOffset.y, distance);

  // The second visit shows that the motion starts over and is not spent after the first opening.
  for (int visit = 0; visit < 2; ++visit) {
    flow.ShowLevels();
    EXPECT_EQ(rect.anchoredPosition, engine::Vec2(rise.originalPosition)) << "starts below its place";
    // Four frames are enough to leave the start but not to arrive, so the sheet must lie strictly
    // between the two ends.
    Step(4);
    EXPECT_GT(rect.anchoredPosition.y, rise.originalPosition.y) << "on its way up, visit " << visit;
    EXPECT_LT(rect.anchoredPosition.y, rest.y);
    StepSeconds(1.5f);
    EXPECT_EQ(rect.anchoredPosition, rest) << "at rest, visit " << visit;
    // No frame is stepped before the check, so the sheet has to be back at its start by the time
    // ShowModes returns. A later reset would let it flash at its old place on the next opening.
    flow.ShowModes();
    EXPECT_EQ(rect.anchoredPosition, engine::Vec2(rise.originalPosition)) << "snapped back when hidden";
    Step();
  }
}

TEST_F(ScreenMotionTest, TheModeCardGrowsToItsFullSizeAlsoWhileTheGameIsPaused) {
  Open(SceneType::MainMenu);
  engine::SceneObject& card = *Named("ModeScreen").FindChild("Card");
  // The scale is zero before the card opens, so growth driven by scaled time would stay at
  // growFrom and fail the check below.
  engine::Time::SetTimeScale(0.0f);
  Find<scenes::MenuFlow>().ShowModes();
  EXPECT_FLOAT_EQ(card.localScale().x, scenes::ui::Motion().growFrom);
  StepSeconds(1.5f);
  EXPECT_EQ(card.localScale(), engine::Vec3(1.0f));
  // Time scale is set through a static call, so it is put back before the test ends.
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(ScreenMotionTest, ASceneChangeComesInFromBlackAndHoldsTapsOffWhileItFades) {
  Open(SceneType::MainMenu);
  Fader* fader = Fader::Instance();
  ASSERT_NE(fader, nullptr);
  engine::CanvasGroup& overlay = *fader->canvasGroup;
  EXPECT_FALSE(fader->blocksInput());
  EXPECT_EQ(overlay.alpha, 0.0f);

  Find<StuntSceneLoader>().LoadFeed();
  Step();
  auto& loader = Find<StuntSceneManager>();
  ASSERT_TRUE(loader.IsLoading());
  EXPECT_TRUE(fader->blocksInput()) << "the loading screen comes in from black";
  EXPECT_GT(overlay.alpha, 0.5f);
  // An overlay losing fadeSpeed of alpha per second needs 1 / fadeSpeed seconds to go from 1 to 0;
  // at a speed of 2 that is 0.5 s, and the extra 0.1 s covers frame rounding.
  StepSeconds(1.0f / scenes::ui::Motion().fadeSpeed + 0.1f);
  EXPECT_EQ(overlay.alpha, 0.0f);
  EXPECT_FALSE(fader->blocksInput());

  bool sawTheNewSceneFade = false;
  ASSERT_TRUE(StepUntil(
      [&] {
        // The first fade runs while IsLoading() is true, so requiring that it is false picks out
        // the second one, over the new scene. Alpha above 0.5 catches it early, with enough of the
        // fade left for the input check that follows.
        sawTheNewSceneFade = sawTheNewSceneFade || (!loader.IsLoading() && fader->isFading && overlay.alpha > 0.5f);
        return sawTheNewSceneFade;
      },
      loader.consistentLoadingTime + 2.0f));
  EXPECT_TRUE(fader->blocksInput());
  StepSeconds(1.0f / scenes::ui::Motion().fadeSpeed + 0.1f);
  EXPECT_EQ(overlay.alpha, 0.0f);
  EXPECT_FALSE(fader->blocksInput());
}

class ResultScreenMotionTest : public ScreenMotionTest {
 protected:
  // Autoplay rides the race, which the test only waits for.
  ResultScreenMotionTest() { autoplay = true; }
};

TEST_F(ResultScreenMotionTest, TheRewardCountsUpInWholeNumbersAndTheXpBarFillsFromBeforeTheRace) {
  Open(SceneType::Gameplay);
  auto& results = Find<Game::LevelFinishUI>();
  auto& flow = Find<scenes::RaceFlow>();
  Game::RacerDataSO& record = *Find<Game::GameManager>().playerHorse->racerData;
  // Copied before the race, as record refers to the live data that the payment changes.
  const int xpBefore = record.xp();
  ASSERT_TRUE(StepUntil([&] { return flow.resultShown(); }, 150.0f));
  const Game::RewardData paid = results.reward;
  ASSERT_GT(paid.coins, 1);
  engine::Text& coins = *results.coinsReward;
  EXPECT_EQ(coins.text(), "0") << "counts from nothing";
  auto& bar = *Named("XpRow").FindChild("Bar")->FindChild("Fill")->GetComponent<engine::Image>();
  // The bar must start from the XP held before the race, though the reward is already known when
  // the screen appears.
  EXPECT_FLOAT_EQ(bar.fillAmount(), scenes::RewardCountUp::BarFill(xpBefore));

  std::vector<int> shown;
  for (int i = 0; i < 240; ++i) {
    Step();
    float v = std::stof(coins.text());
    EXPECT_EQ(v, std::floor(v)) << coins.text();
    // Keeps a number only when it differs from the last one, so frames showing 0, 0, 3, 3, 7 leave
    // 0, 3, 7. The size then counts the distinct steps, and the sorted check proves the count
    // never runs backwards.
    if (shown.empty() || int(v) != shown.back()) shown.push_back(int(v));
  }
  EXPECT_GT(shown.size(), 4u) << "it counts rather than jumps";
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  EXPECT_EQ(shown.back(), paid.coins);
  EXPECT_EQ(results.xpReward->text(), std::to_string(paid.xp));
  // A hundred XP is one full bar, and the fill stops at 1: from 0.25, 50 XP gives 0.75, while from
  // 0.9, 30 XP would give 1.2 and is capped.
  float expected = std::min(scenes::RewardCountUp::BarFill(xpBefore) + float(paid.xp) / 100.0f, 1.0f);
  EXPECT_NEAR(bar.fillAmount(), expected, 1e-5f);
}

}  // namespace

namespace {

TEST_F(ResultScreenMotionTest, TheSprintGaugeIsABarShowingTheRaceManagersGauge) {
  Open(SceneType::Gameplay);
  auto& rm = Find<Game::RaceManager>();
  auto& fill = *Named("SprintGauge").FindChild("Gauge")->FindChild("Fill")->GetComponent<engine::Image>();
  // Waits for a gauge clearly above zero, so that an empty bar beside an empty gauge cannot pass
  // for agreement.
  ASSERT_TRUE(StepUntil([&] { return rm.sprintAmount() > 0.2f; }, 30.0f));
  for (int i = 0; i < 120; ++i) {
    Step();
    // Compared after every frame, so a bar that eases towards the gauge or trails it by a frame
    // fails while the gauge is changing.
    ASSERT_NEAR(fill.fillAmount(), rm.sprintAmount(), 1e-6f) << "frame " << i;
  }
}

}  // namespace
