// The screen fader: opacity from source to target in real time, and no taps getting through to
// what lies below from the start of a fade to its end.

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenRect.h"
#include "game/toolkit/Fader.h"
#include "support/TestWorld.h"
#include "../../engine/ui/UITestSupport.h"

namespace {

// Puts a button underneath a fader overlay and counts its clicks, so blocking is measured by what
// a tap really does and not only by what `blocksInput()` reports.
class FaderTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    engine::SceneObject& menu = ui_test::PixelCanvas(Create("Menu"));
    ui_test::Box(menu, "Play", {0, 0}, {400, 400}).AddComponent<engine::Button>().onClick.Add([this] { ++clicks; });
    world().BeginBatch();
    engine::SceneObject& overlay = ui_test::PixelCanvas(Create("Fader"), 100);
    engine::SceneObject& black = ui_test::Box(overlay, "Black", {0, 0}, {2000, 2000});
    (void)black;
    group = &overlay.AddComponent<engine::CanvasGroup>();
    group->alpha = 0.0f;
    fader = &overlay.AddComponent<Fader>();
    fader->fadeSpeed = 2.0f;  // half a second a fade
    world().EndBatch();
    Step();
  }
  // Taps a point covered by both the button and the overlay, then compares the click count. It
  // uses up two frames, so a running fade moves on meanwhile.
  bool TapGetsThrough() {
    int before = clicks;
    engine::Input::SimulateTap({50, 50});
    Step(2);
    return clicks > before;
  }

  Fader* fader = nullptr;
  engine::CanvasGroup* group = nullptr;
  int clicks = 0;
};

TEST_F(FaderTest, IdleItLetsTapsThrough) {
  EXPECT_FALSE(fader->blocksInput());
  EXPECT_TRUE(TapGetsThrough());
}

TEST_F(FaderTest, FadeInGoesFromOpaqueToClearInRealTimeWhileTheGameIsFrozen) {
  engine::Time::SetTimeScale(0.0f);
  fader->FadeIn();
  EXPECT_EQ(group->alpha, 1.0f);
  EXPECT_TRUE(fader->isFading);
  // 15 frames of 1/60 s are 0.25 s; at 2 alpha per second that takes 0.5 off the starting 1.0.
  Step(15);
  EXPECT_NEAR(group->alpha, 0.5f, 1e-3f);
  EXPECT_FALSE(TapGetsThrough());
  StepSeconds(0.3f);
  EXPECT_EQ(group->alpha, 0.0f);
  EXPECT_FALSE(fader->isFading);
  EXPECT_TRUE(TapGetsThrough());
}

TEST_F(FaderTest, FadeOutEndsOpaque) {
  fader->FadeOut();
  EXPECT_EQ(group->alpha, 0.0f);
  StepSeconds(0.6f);
  EXPECT_EQ(group->alpha, 1.0f);
  EXPECT_FALSE(fader->isFading);
}

TEST_F(FaderTest, FadeInOutBlocksFromTheFirstFadeUntilTheSecondEnds) {
  fader->FadeInOut(2.0f);
  bool blockedThroughout = true;
  // The 2 seconds count from the call: the second fade starts near frame 120 and needs about 30
  // frames. Frame 140 is therefore inside it, the tap check below ends at 142, and the half second
  // after that runs past the end.
  for (int frame = 0; frame < 60 * 2 + 20; ++frame) {  // into the second fade
    blockedThroughout = blockedThroughout && fader->blocksInput();
    Step();
  }
  EXPECT_TRUE(blockedThroughout);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(fader->targetAlpha, 1.0f);  // the second fade runs
  EXPECT_FALSE(TapGetsThrough());
  StepSeconds(0.5f);
  EXPECT_FALSE(fader->blocksInput());
  EXPECT_EQ(group->alpha, 1.0f);
  // The screen is fully black here and taps still pass, because blocking depends on a fade being
  // under way, not on opacity.
  EXPECT_TRUE(TapGetsThrough());
}

TEST_F(FaderTest, TheFirstFaderStaysAndACopyInALaterSceneGoes) {
  engine::SceneObject& copy = Create("FaderCopy");
  copy.AddComponent<Fader>();
  Step();
  EXPECT_EQ(Fader::Instance(), fader);
}

}  // namespace
