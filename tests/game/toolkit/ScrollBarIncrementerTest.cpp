// The scroll-bar steppers: easing towards the target on game time, end buttons that follow the
// target, and page snapping after a drag that tries the next page first.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollBar.h"
#include "game/toolkit/ScrollBarIncrementer.h"
#include "game/toolkit/ScrollBarIncrementerSteps.h"
#include "support/TestWorld.h"

namespace {

using BRIXTOOLS::Utils::MiniComponents::UI::ScrollBarIncrementer;
using BRIXTOOLS::Utils::MiniComponents::UI::ScrollBarIncrementerSteps;

class ScrollBarIncrementerTest : public TestWorld {
 protected:
  // Builds a bar, two buttons and a stepper of type T, wired together before the batch ends. The
  // frame stepped afterwards lets them start before the test acts on them.
  template <class T>
  T& Stepper(float startValue) {
    world().BeginBatch();
    bar = &Create("Bar").AddComponent<engine::ScrollBar>();
    bar->SetValue(startValue);
    more = &Create("More").AddComponent<engine::Button>();
    less = &Create("Less").AddComponent<engine::Button>();
    auto& s = Create("Stepper").AddComponent<T>();
    s.scrollBar = *bar;
    s.incrementButton = *more;
    s.decrementButton = *less;
    world().EndBatch();
    Step();
    return s;
  }
  engine::ScrollBar* bar = nullptr;
  engine::Button* more = nullptr;
  engine::Button* less = nullptr;
};

TEST_F(ScrollBarIncrementerTest, IncrementPastTheEndTargetsOneAndTurnsTheButtonOffBeforeTheBarArrives) {
  auto& s = Stepper<ScrollBarIncrementer>(0.9f);
  // 0.9 + 0.25 is 1.15, clamped to 1. The buttons follow this target and not the bar, so `more` is
  // already off while the bar is still on its way.
  s.Increment(0.25f);
  EXPECT_FLOAT_EQ(s.targetValue, 1.0f);
  EXPECT_FALSE(more->interactable);
  EXPECT_TRUE(less->interactable);
  EXPECT_LT(bar->value(), 0.99f);
  EXPECT_TRUE(s.isMoving());
  EXPECT_TRUE(StepUntil([&] { return !s.isMoving(); }, 3.0f));
  EXPECT_NEAR(bar->value(), 1.0f, 1e-5f);
}

TEST_F(ScrollBarIncrementerTest, EasesOutBySpeedTimesGameTimeAndStandsStillWhilePaused) {
  auto& s = Stepper<ScrollBarIncrementer>(0.0f);
  s.speed = 6.0f;  // a tenth of the remaining distance per 1/60 s frame
  s.SetTargetValue(1.0f);
  s.Move();        // the first step is taken at once
  // Each step covers speed x frame time = 6 / 60 = 0.1 of what remains: 0 to 0.1, then 0.1 + 0.9 x
  // 0.1 = 0.19, and later 0.19 + 0.81 x 0.1 = 0.271.
  EXPECT_NEAR(bar->value(), 0.1f, 1e-5f);
  Step();
  EXPECT_NEAR(bar->value(), 0.19f, 1e-5f);
  engine::Time::SetTimeScale(0.0f);
  // Frozen game time makes each step zero long. The move stays pending rather than ending, and
  // carries on from 0.19 once time runs again.
  Step(10);
  EXPECT_NEAR(bar->value(), 0.19f, 1e-5f);
  EXPECT_TRUE(s.isMoving());
  engine::Time::SetTimeScale(1.0f);
  Step();
  EXPECT_NEAR(bar->value(), 0.271f, 1e-5f);
}

TEST_F(ScrollBarIncrementerTest, ANewMoveReplacesTheOldOneAndTheTargetIsClamped) {
  auto& s = Stepper<ScrollBarIncrementer>(0.5f);
  s.Increment(0.3f);
  // Whether taken from the bar or from the earlier target of 0.8, subtracting 0.9 goes below zero
  // and is clamped to 0. Only this second move may drive the bar from here on.
  s.Decrement(0.9f);
  EXPECT_FLOAT_EQ(s.targetValue, 0.0f);
  EXPECT_TRUE(more->interactable);
  EXPECT_FALSE(less->interactable);
  EXPECT_TRUE(StepUntil([&] { return !s.isMoving(); }, 20.0f));
  EXPECT_NEAR(bar->value(), 0.0f, 1e-6f);
}

// Four pages past the first: steps at 0, 0.25, 0.5, 0.75 and 1.
struct SnapCase {
  const char* name;
  int fromStep;
  // Bar value from 0 to 1 at the moment the drag ends.
  float draggedTo;
  int expectedStep;
};

void PrintTo(const SnapCase& c, std::ostream* os) {
  *os << "step " << c.fromStep << " dragged to " << c.draggedTo << " -> step " << c.expectedStep;
}

class PageSnapTest : public ScrollBarIncrementerTest, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(PageSnapTest, SnapsToThePageTheDragEndsNear) {
  const SnapCase& c = GetParam();
  // The start page and the bar value are set directly, so UpdateScrollRect sees the same state as
  // after a drag from that page.
  auto& s = Stepper<ScrollBarIncrementerSteps>(0.0f);
  s.steps = 4;
  s.currentStep = c.fromStep;
  bar->SetValue(c.draggedTo);
  s.UpdateScrollRect();
  EXPECT_EQ(s.currentStep, c.expectedStep);
  EXPECT_TRUE(StepUntil([&] { return !s.isMoving(); }, 20.0f));
  // Page n of four steps sits at n / 4 on the bar, so page 2 is 0.5.
  EXPECT_NEAR(bar->value(), float(c.expectedStep) / 4.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, PageSnapTest,
    ::testing::Values(SnapCase{"FromStep1DraggedTo045GoesToStep2", 1, 0.45f, 2},
                      // 0.5 is within 0.3 of 0.22, and the next page is tried first.
                      SnapCase{"FromStep1DraggedBackTo022StillGoesToStep2", 1, 0.22f, 2},
                      SnapCase{"FromStep2DraggedTo022GoesBackToStep1", 2, 0.22f, 1},
                      SnapCase{"FarBackGoesToThePreviousPage", 3, 0.3f, 2},
                      SnapCase{"AlreadyOnItsPageStays", 2, 0.5f, 2},
                      SnapCase{"TooFarFromEitherNeighbourGoesBack", 0, 0.9f, 0}),
    [](const ::testing::TestParamInfo<SnapCase>& info) { return std::string(info.param.name); });

TEST_F(ScrollBarIncrementerTest, PageButtonsWalkWholePagesAndTurnOffAtTheEnds) {
  auto& s = Stepper<ScrollBarIncrementerSteps>(0.0f);
  s.steps = 2;
  EXPECT_FALSE(less->interactable);
  // With two steps the pages lie at 0, 0.5 and 1, so one press targets 1 / 2.
  s.Increment();
  EXPECT_FLOAT_EQ(s.targetValue, 0.5f);
  s.Increment();
  EXPECT_FLOAT_EQ(s.targetValue, 1.0f);
  EXPECT_FALSE(more->interactable);
  // The step count itself runs on; the target stays at the end.
  s.Increment();
  EXPECT_EQ(s.currentStep, 3);
  EXPECT_FLOAT_EQ(s.targetValue, 1.0f);
  // The first press only undoes the overrun, from step 3 to 2, and the target remains 1. The
  // second reaches step 1 and 0.5, where both buttons are usable.
  s.Decrement();
  s.Decrement();
  EXPECT_FLOAT_EQ(s.targetValue, 0.5f);
  EXPECT_TRUE(more->interactable);
  EXPECT_TRUE(less->interactable);
}

TEST_F(ScrollBarIncrementerTest, EnablingMovesToTheCurrentPage) {
  auto& s = Stepper<ScrollBarIncrementerSteps>(0.0f);
  s.steps = 4;
  s.currentStep = 3;
  // Enabling is what moves to the current page, so it has to happen again after `currentStep` is
  // set: 3 / 4 gives 0.75.
  s.SetEnabled(false);
  s.SetEnabled(true);
  EXPECT_FLOAT_EQ(s.targetValue, 0.75f);
  EXPECT_TRUE(StepUntil([&] { return !s.isMoving(); }, 20.0f));
  EXPECT_NEAR(bar->value(), 0.75f, 1e-5f);
}

}  // namespace
