// The timing every screen animation shares: when it starts, which clock it runs on, what Stop,
// Pause and Resume do, autoReverse, and snapping back when hidden.

#include <gtest/gtest.h>

#include "AnimatorFixture.h"
#include "game/toolkit/BrixUITransformAnimation.h"

using BRIXTOOLS::UI::BrixUITransformAnimation;
using BRIXTOOLS::UI::UIAnimationWrapMode;

namespace {

class BrixUIAnimatorTest : public AnimatorFixture {
 protected:
  // Slides the panel 200 pixels down; at moveSpeed 2 that takes half a second. `more` runs last,
  // so a test can override these values, and still before the animator is created.
  BrixUITransformAnimation& Slide(std::function<void(BrixUITransformAnimation&)> more = {}) {
    return Animated<BrixUITransformAnimation>([more](BrixUITransformAnimation& a) {
      a.targetPositionOffset = {0, -200, 0};
      a.moveSpeed = 2.0f;
      if (more) more(a);
    });
  }
};

TEST_F(BrixUIAnimatorTest, PlaysOnTheFrameAfterItIsShownNotAtOnce) {
  auto& a = Slide();
  EXPECT_FALSE(a.shouldPlay());
  EXPECT_EQ(started, 0);
  Step();
  EXPECT_TRUE(a.isPlaying());
  EXPECT_EQ(started, 1);
  EXPECT_EQ(at(), engine::Vec2(0, 0));  // the first step comes on the next frame's update
}

TEST_F(BrixUIAnimatorTest, ADelayOnGameTimeNeverEndsWhileTheGameIsFrozen) {
  auto& a = Slide([](BrixUITransformAnimation& s) {
    s.timeToStart = 1.0f;
    s.useUnscaledTimeScale = false;
  });
  // At scale zero the three seconds add nothing to the delay. The 1.1 s after the thaw cover the
  // whole second by themselves.
  engine::Time::SetTimeScale(0.0f);
  StepSeconds(3.0f);
  EXPECT_FALSE(a.shouldPlay());
  EXPECT_EQ(started, 0);
  EXPECT_EQ(at(), engine::Vec2(0, 0));
  engine::Time::SetTimeScale(1.0f);
  StepSeconds(1.1f);
  EXPECT_EQ(started, 1);
}

TEST_F(BrixUIAnimatorTest, ADelayOnRealTimeRunsOutWhileTheGameIsFrozen) {
  // useUnscaledTimeScale keeps its default here, which is real time: 0.9 s falls short of the 1 s
  // delay and 1.1 s is past it.
  auto& a = Slide([](BrixUITransformAnimation& s) { s.timeToStart = 1.0f; });
  engine::Time::SetTimeScale(0.0f);
  StepSeconds(0.9f);
  EXPECT_EQ(started, 0);
  StepSeconds(0.2f);
  EXPECT_EQ(started, 1);
  EXPECT_TRUE(a.isPlaying());
}

TEST_F(BrixUIAnimatorTest, OnGameTimeItStandsStillWhileTheGameIsFrozen) {
  auto& a = Slide([](BrixUITransformAnimation& s) { s.useUnscaledTimeScale = false; });
  // This step starts the animation before the freeze, so what stands still is a playing animation
  // and not a waiting one. It goes on reporting that it plays.
  Step();
  engine::Time::SetTimeScale(0.0f);
  Step(20);
  EXPECT_TRUE(a.isPlaying());
  EXPECT_EQ(at(), engine::Vec2(0, 0));
  EXPECT_EQ(finished, 0);
}

TEST_F(BrixUIAnimatorTest, PauseFreezesItAndResumeCarriesOnFromThere) {
  // At 0.5 the slide lasts two seconds, so a few frames leave the panel well short of its end when
  // it is paused.
  auto& a = Slide([](BrixUITransformAnimation& s) { s.moveSpeed = 0.5f; });
  Step(4);
  a.Pause();
  engine::Vec2 paused = at();
  Step(10);
  EXPECT_EQ(at(), paused);
  EXPECT_EQ(a.speed, 0.0f);
  a.Resume();
  EXPECT_EQ(a.speed, 1.0f);
  Step(5);
  EXPECT_LT(at().y, paused.y);
  StepSeconds(2.0f);
  EXPECT_EQ(at(), engine::Vec2(0, -200));
  EXPECT_EQ(finished, 1);
}

TEST_F(BrixUIAnimatorTest, StopHoldsWhereItIsOrWithLoopSnapsBack) {
  auto& hold = Slide([](BrixUITransformAnimation& s) { s.moveSpeed = 0.5f; });
  Step(4);
  // Without Loop, Stop leaves the panel in place and shouldPlay set; only isPlaying goes false.
  hold.Stop();
  engine::Vec2 stopped = at();
  EXPECT_LT(stopped.y, 0.0f);
  Step(10);
  EXPECT_EQ(at(), stopped);
  EXPECT_FALSE(hold.isPlaying());
  EXPECT_TRUE(hold.shouldPlay());

  // Changing the mode on the same animator sends the second Stop down the other path: the panel
  // returns to its start, shouldPlay is cleared and speed is back at 1.
  hold.wrapMode = UIAnimationWrapMode::Loop;
  hold.Stop();
  EXPECT_EQ(at(), engine::Vec2(0, 0));
  EXPECT_FALSE(hold.shouldPlay());
  EXPECT_EQ(hold.speed, 1.0f);
}

TEST_F(BrixUIAnimatorTest, LoopSnapsBackAtTheEndAndStops) {
  // Loop does not repeat the slide here. The end is reported once, then the panel goes back to its
  // start and waits with its time at zero.
  auto& a = Slide([](BrixUITransformAnimation& s) { s.wrapMode = UIAnimationWrapMode::Loop; });
  StepSeconds(1.0f);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(at(), engine::Vec2(0, 0));
  EXPECT_FALSE(a.shouldPlay());
  EXPECT_EQ(a.moveTime, 0.0f);
}

TEST_F(BrixUIAnimatorTest, AutoReverseArmsReverseAtCompletionAndTheNextPlayingFrameFlipsSpeed) {
  auto& a = Slide([](BrixUITransformAnimation& s) { s.autoReverse = true; });
  std::vector<float> speedAtFinish;
  a.onAnimationFinished.Add([&] { speedAtFinish.push_back(a.speed); });
  StepSeconds(1.0f);
  // Completion only sets the reverse flag. The handler still sees speed 1 and moveSpeed stays 2,
  // because the sign changes on the next frame that plays.
  ASSERT_EQ(speedAtFinish, std::vector<float>{1.0f});
  EXPECT_TRUE(a.reverse);
  EXPECT_EQ(a.moveSpeed, 2.0f);
  a.Resume();  // playing again at the recorded speed
  Step();
  // That frame ran with the speed negated, and the channel speeds with it; already at its end,
  // it finished again and armed the next reverse.
  EXPECT_EQ(speedAtFinish, (std::vector<float>{1.0f, -1.0f}));
  EXPECT_EQ(a.moveSpeed, -2.0f);
  EXPECT_TRUE(a.reverse);
}

TEST_F(BrixUIAnimatorTest, HidingSnapsBackAndShowingSlidesAgain) {
  auto& a = Slide();
  StepSeconds(1.0f);
  ASSERT_EQ(at(), engine::Vec2(0, -200));
  ASSERT_EQ(finished, 1);
  Hide();
  EXPECT_EQ(at(), engine::Vec2(0, 0));
  EXPECT_FALSE(a.shouldPlay());
  EXPECT_EQ(a.speed, 1.0f);
  Show();
  // The first of these frames only starts the animation, so the panel has moved for two and must
  // be somewhere between its two ends.
  Step(3);
  EXPECT_LT(at().y, 0.0f);
  EXPECT_GT(at().y, -200.0f);
  StepSeconds(1.0f);
  EXPECT_EQ(at(), engine::Vec2(0, -200));
  EXPECT_EQ(started, 2);
  EXPECT_EQ(finished, 2);
}

TEST_F(BrixUIAnimatorTest, HidingDuringTheDelayCancelsTheStart) {
  Slide([](BrixUITransformAnimation& s) { s.timeToStart = 0.5f; });
  // Ten frames are about 0.17 s, well inside the half-second delay. The second that follows would
  // reach the start if hiding had not cancelled it.
  Step(10);
  Hide();
  StepSeconds(1.0f);
  EXPECT_EQ(started, 0);
  Show();
  // The 0.6 s cover a full new delay, so the result does not depend on time waited before the
  // hide.
  StepSeconds(0.6f);
  EXPECT_EQ(started, 1);
}

TEST_F(BrixUIAnimatorTest, ApplyRootMotionKeepsTheAnimatedStateWhenHidden) {
  // Without applyRootMotion, hiding would put the panel back at 0, as the snap-back test shows.
  Slide([](BrixUITransformAnimation& s) { s.applyRootMotion = true; });
  StepSeconds(1.0f);
  Hide();
  EXPECT_EQ(at(), engine::Vec2(0, -200));
}

}  // namespace
