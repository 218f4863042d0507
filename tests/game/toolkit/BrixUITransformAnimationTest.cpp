// Panels sliding, turning and growing in: where they are when, and when they say they are done.

#include <gtest/gtest.h>

#include "AnimatorFixture.h"
#include "engine/core/Math.h"
#include "game/toolkit/BrixUITransformAnimation.h"

using BRIXTOOLS::UI::BrixUITransformAnimation;

namespace {

class BrixUITransformAnimationTest : public AnimatorFixture {};

TEST_F(BrixUITransformAnimationTest, SlidesToItsOffsetInHalfASecondOfRealTimeWithTheGameFrozenAndSaysSoAFrameLater) {
  auto& a = Animated<BrixUITransformAnimation>([](BrixUITransformAnimation& s) {
    s.targetPositionOffset = {0, -200, 0};
    s.moveSpeed = 2.0f;
  });
  engine::Time::SetTimeScale(0.0f);
  Step();  // the start
  ASSERT_TRUE(a.isPlaying());
  Step();
  float first = at().y;
  EXPECT_LT(first, -5.0f);  // a quick start...
  EXPECT_GT(first, -20.0f);
  Step(3);
  EXPECT_LT(at().y, 3.0f * first);  // ...that keeps going

  // Every frame it lands on the target for the first time, it has not yet said so; the next
  // frame, which measures from there, it does.
  int arrivedAt = -1, finishedAt = -1;
  for (int frame = 4; frame <= 40; ++frame) {  // playing frames so far
    if (arrivedAt < 0 && at() == engine::Vec2(0, -200)) arrivedAt = frame;
    if (finishedAt < 0 && finished > 0) finishedAt = frame;
    if (frame == 30) {
      EXPECT_EQ(at(), engine::Vec2(0, -200)) << "after 30 frames, 0.5 s of real time";
    }
    Step();
  }
  ASSERT_GT(arrivedAt, 0);
  EXPECT_EQ(finishedAt, arrivedAt + 1);
  EXPECT_LE(finishedAt, 31);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(a.isPlaying());
  EXPECT_EQ(a.speed, 0.0f);
  EXPECT_EQ(at(), engine::Vec2(0, -200));
}

TEST_F(BrixUITransformAnimationTest, GrowsAndTurnsToItsOffsetsAndFinishesOnlyWhenAllThreeChannelsHave) {
  auto& a = Animated<BrixUITransformAnimation>([](BrixUITransformAnimation& s) {
    s.sceneObject().SetLocalScale({0.6f, 0.6f, 1.0f});
    s.targetScaleOffset = {0.4f, 0.4f, 0.0f};
    s.targetRotationOffset = {0, 0, 90};
    s.rotateSpeed = 4.0f;  // turned after a quarter second
    s.scaleSpeed = 1.0f;   // grown after a second
  });
  StepSeconds(0.5f);
  EXPECT_LT(BrixUITransformAnimation::AngleBetween(rect().rotation(), engine::EulerToQuat({0, 0, 90})), 1e-4f);
  EXPECT_LT(rect().scale().x, 1.0f);
  EXPECT_EQ(finished, 0);
  StepSeconds(0.6f);
  EXPECT_EQ(rect().scale(), engine::Vec3(1.0f, 1.0f, 1.0f));
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(at(), engine::Vec2(0, 0));

  Hide();  // back as authored
  EXPECT_EQ(rect().scale(), engine::Vec3(0.6f, 0.6f, 1.0f));
  EXPECT_LT(BrixUITransformAnimation::AngleBetween(rect().rotation(), engine::QuatIdentity()), 1e-4f);
  EXPECT_EQ(a.scaleTime, 0.0f);
  EXPECT_EQ(a.rotateSpeed, 4.0f);
}

TEST_F(BrixUITransformAnimationTest, TheAngleBetweenTwoRotationsIsExactForTinyTurnsAndIgnoresTheSign) {
  engine::Quat q = engine::EulerToQuat({10, 20, 30});
  EXPECT_EQ(BrixUITransformAnimation::AngleBetween(q, q), 0.0f);
  EXPECT_EQ(BrixUITransformAnimation::AngleBetween(q, -q), 0.0f);
  EXPECT_NEAR(BrixUITransformAnimation::AngleBetween(engine::QuatIdentity(), engine::EulerToQuat({0, 0, 1e-3f})), 1e-3f, 1e-6f);
  EXPECT_NEAR(BrixUITransformAnimation::AngleBetween(engine::QuatIdentity(), engine::EulerToQuat({0, 90, 0})), 90.0f, 1e-3f);
}

}  // namespace
