// The follow effect: capped speed in real time, also while the game is paused, and the reached
// callback on every frame near the target.

#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/UIPaint.h"
#include "game/toolkit/UIFollowAnimation.h"
#include "support/TestWorld.h"
#include "../../engine/ui/UITestSupport.h"

namespace {

// Places a 10 x 10 coin and a counter on a pixel canvas. Their centres are (5, 5) and (305, 405),
// exactly 500 pixels apart.
class UIFollowAnimationTest : public TestWorld {
 protected:
  Game::UIFollowAnimation& Effect(float speed) {
    world().BeginBatch();
    engine::SceneObject& canvas = ui_test::PixelCanvas(Create("Canvas"));
    engine::SceneObject& coin = ui_test::Box(canvas, "Coin", {0, 0}, {10, 10});
    target = &ui_test::Box(canvas, "Counter", {300, 400}, {10, 10});
    auto& f = coin.AddComponent<Game::UIFollowAnimation>();
    f.follower = coin.GetComponent<engine::ScreenRect>();
    f.target = *target;
    f.maxSpeed = speed;
    f.onTargetReached.Add([this] { ++reached; });
    world().EndBatch();
    return f;
  }
  // Measures the centre on the screen, so results do not depend on the follower's anchors or
  // pivot.
  engine::Vec2 At(const Game::UIFollowAnimation& f) { return f.follower->ScreenBounds().center(); }
  engine::SceneObject* target = nullptr;
  int reached = 0;
};

TEST_F(UIFollowAnimationTest, MovesAtMostItsSpeedInRealTimeEvenWhileTheGameIsPaused) {
  auto& f = Effect(600.0f);
  Step();
  engine::Time::SetTimeScale(0.0f);
  // Taken after the first frame, so that frame's movement is left out of the distance measured.
  engine::Vec2 before = At(f);
  Step(6);
  // 600 pixels per second over 6 frames of 1/60 s is 60 pixels.
  EXPECT_NEAR(glm::length(At(f) - before), 60.0f, 0.5f);
  EXPECT_EQ(reached, 0);
  EXPECT_EQ(f.originalPosition, engine::Vec2(5, 5));
}

TEST_F(UIFollowAnimationTest, ReportsReachingOnEveryFrameItStaysThereAndResetsToWhereItStarted) {
  // Fast enough for over 1600 pixels a frame, so the 500 pixels are covered in the first one. Each
  // of the three later frames reports again, making 4.
  auto& f = Effect(100000.0f);
  Step();
  EXPECT_EQ(reached, 1);
  Step(3);
  EXPECT_EQ(reached, 4);
  EXPECT_NEAR(At(f).x, 305.0f, 0.01f);
  f.ResetPosition();
  EXPECT_NEAR(At(f).x, 5.0f, 0.01f);
  EXPECT_NEAR(At(f).y, 5.0f, 0.01f);
}

}  // namespace
