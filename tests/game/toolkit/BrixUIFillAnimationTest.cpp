// Bars filling towards their start plus an offset: the targets, the constant rate, the reset.

#include <gtest/gtest.h>

#include <ostream>

#include "AnimatorFixture.h"
#include "support/CaseNames.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/toolkit/BrixUIFillAnimation.h"

using BRIXTOOLS::UI::BrixUIFillAnimation;
using BRIXTOOLS::UI::FillType;

namespace {

class BrixUIFillAnimationTest : public AnimatorFixture {
 protected:
  // The image's start amount is set before the animator is created, so the animator records it as
  // the value to fill from and return to. Capturing by reference is fine because Animated runs the
  // lambda before it returns.
  BrixUIFillAnimation& ImageFill(float start, float offset, float fillSpeed) {
    return Animated<BrixUIFillAnimation>([&](BrixUIFillAnimation& f) {
      f.GetComponent<engine::Image>()->SetFillAmount(start);
      f.targetfilloffSet = offset;
      f.fillSpeed = fillSpeed;
    });
  }
  float fill() { return panel->GetComponent<engine::Image>()->fillAmount(); }
};

struct Target {
  const char* what;
  float start, offset, target;
};
// Failure messages then show the case's description instead of its raw bytes.
void PrintTo(const Target& t, std::ostream* os) { *os << t.what; }

// The base fixture already brings in the test class, so only the parameter interface is added;
// TestWithParam would bring in a second copy.
class FillTargetTest : public BrixUIFillAnimationTest, public ::testing::WithParamInterface<Target> {};

TEST_P(FillTargetTest, AnImageTargetsItsStartPlusTheOffsetKeptWithinZeroToOne) {
  auto& f = ImageFill(GetParam().start, GetParam().offset, 2.0f);
  StepSeconds(1.0f);
  // The sum is limited at both ends: 0.8 + 0.5 = 1.3 gives 1, and 0.8 - 1 = -0.2 gives 0.
  EXPECT_FLOAT_EQ(f.targetFill, GetParam().target);
  EXPECT_FLOAT_EQ(fill(), GetParam().target);
  EXPECT_EQ(finished, 1);
}

INSTANTIATE_TEST_SUITE_P(Targets, FillTargetTest,
                         ::testing::Values(Target{"0.8 plus 0.5 is full", 0.8f, 0.5f, 1.0f},
                                           Target{"0.8 minus 1 is empty", 0.8f, -1.0f, 0.0f},
                                           Target{"0.2 plus 0.5 is 0.7", 0.2f, 0.5f, 0.7f}),
                         testing_support::NamedBy<&Target::what>());

TEST_F(BrixUIFillAnimationTest, FillsAtAConstantRateFromItsStartAndReportsTheFrameAfterArriving) {
  auto& f = ImageFill(0.0f, 1.0f, 2.0f);
  Step();  // the start
  // Speed 2 fills the bar in 30 frames, 1/30 a frame: 6 frames give 0.2, 15 give 0.5 and 30 give
  // 1. Arrival is reported one frame after that.
  Step(6);
  EXPECT_NEAR(fill(), 0.2f, 1e-4f);
  Step(9);
  EXPECT_NEAR(fill(), 0.5f, 1e-4f);
  Step(15);
  EXPECT_EQ(fill(), 1.0f);
  EXPECT_EQ(finished, 0);
  Step();
  EXPECT_EQ(finished, 1);
  (void)f;
}

TEST_F(BrixUIFillAnimationTest, HidingPutsTheBarBackAtItsStartForTheNextShow) {
  auto& f = ImageFill(0.3f, 0.5f, 4.0f);
  StepSeconds(0.5f);
  ASSERT_FLOAT_EQ(fill(), 0.8f);
  Hide();
  EXPECT_FLOAT_EQ(fill(), 0.3f);
  EXPECT_EQ(f.fillTime, 0.0f);
  Show();
  StepSeconds(0.5f);
  // The second show ends at 0.8 again because it starts from the restored 0.3. Starting from 0.8
  // would have ended at 1.0.
  EXPECT_FLOAT_EQ(fill(), 0.8f);
  EXPECT_EQ(finished, 2);
}

TEST_F(BrixUIFillAnimationTest, ASliderTargetIsOnlyKeptAboveZero) {
  auto& f = Animated<BrixUIFillAnimation>([](BrixUIFillAnimation& a) {
    auto& s = a.sceneObject().AddComponent<engine::Slider>();
    s.maxValue = 10.0f;
    s.SetValue(4.0f);
    a.fillType = FillType::Slider;
    a.targetfilloffSet = 3.0f;
    a.fillSpeed = 2.0f;
  });
  StepSeconds(1.0f);
  // A slider's target is not limited to 1: 4 + 3 gives 7.
  EXPECT_FLOAT_EQ(f.targetFill, 7.0f);
  EXPECT_FLOAT_EQ(panel->GetComponent<engine::Slider>()->value(), 7.0f);
  // The new offset would give 4 - 9 = -5, which is held at 0. The animation has finished by now,
  // so it is resumed with its time at zero, and the target is worked out again on the next playing
  // frame.
  f.targetfilloffSet = -9.0f;
  f.Resume();
  f.fillTime = 0.0f;
  Step();
  EXPECT_FLOAT_EQ(f.targetFill, 0.0f);
}

}  // namespace
