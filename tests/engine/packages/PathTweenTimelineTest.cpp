#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/packages/paths/WaypointFollower.h"
#include "engine/packages/timeline/TimelinePlayer.h"
#include "engine/packages/tween/Tween.h"
#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class PathTest : public TestWorld {
 protected:
  static void Advance(WaypointFollower& p, float dt) { p.Advance(dt); }
};

TEST_F(PathTest, ClosesItsLoopCarryingItsChildren) {
  SceneObject& m = Create("mover");
  auto& p = m.AddComponent<WaypointFollower>();
  p.points = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};  // 40 units round
  p.speed = 10.0f;
  SceneObject& target = m.CreateChild("target");
  target.SetLocalPosition({0, 0, 2});
  int closed = 0;
  p.onLoopClosed.Add([&] { ++closed; });
  StepSeconds(1.0f);
  EXPECT_EQ(m.position(), Vec3(0.0f));  // waits to be started
  p.SetEnabled(false);  // stepped by hand below
  p.StartMoving();
  for (int i = 0; i < 30; ++i) Advance(p, 0.1f);  // 3 s: three legs
  EXPECT_NEAR(Distance(m.position(), {0, 0, 10}), 0.0f, 1e-3f);
  EXPECT_EQ(p.nextPoint(), 0);
  EXPECT_EQ(closed, 0);
  Advance(p, 1.05f);  // past the first point again, by half a unit
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(p.loopsCompleted(), 1);
  EXPECT_NEAR(Distance(m.position(), {0.5f, 0, 0}), 0.0f, 1e-3f);
  EXPECT_NEAR(Distance(target.position(), m.TransformPoint({0, 0, 2})), 0.0f, 1e-4f);
  EXPECT_NEAR(m.forward().x, 1.0f, 1e-3f);  // faces the leg it runs
  Advance(p, 8.0f);  // a long step still walks the path: two laps
  EXPECT_EQ(p.loopsCompleted(), 3);
}

TEST_F(PathTest, AnOpenPathStopsAtItsLastPoint) {
  SceneObject& m = Create("mover");
  auto& p = m.AddComponent<WaypointFollower>();
  p.points = {{0, 0, 5}, {0, 0, 10}};
  p.closedLoop = false;
  p.speed = 20.0f;
  p.StartMoving();
  StepSeconds(2.0f);
  EXPECT_FALSE(p.isMoving());
  EXPECT_NEAR(m.position().z, 10.0f, 1e-4f);
}

// A step walks as many legs as the whole step needs on the path it started on: on a path of one
// place, one point a step; when a listener swaps in a tiny path at the loop's close, the legs
// left are those counted on the old path, not enough to spend the step on the new one.
TEST_F(PathTest, AStepWalksTheLegsCountedOnThePathItStartedOn) {
  SceneObject& m = Create("mover");
  auto& p = m.AddComponent<WaypointFollower>();
  p.SetEnabled(false);
  p.points = {{3, 0, 3}, {3, 0, 3}, {3, 0, 3}};
  p.StartMoving();
  Advance(p, 1.0f);
  EXPECT_EQ(p.nextPoint(), 1);
  Advance(p, 1.0f);
  EXPECT_EQ(p.nextPoint(), 2);
  EXPECT_EQ(m.position(), Vec3(3, 0, 3));

  SceneObject& n = Create("swapped");
  auto& q = n.AddComponent<WaypointFollower>();
  q.SetEnabled(false);
  q.points = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};  // 40 units round
  q.speed = 10.0f;
  bool swapped = false;
  q.onLoopClosed.Add([&] {
    if (swapped) return;
    swapped = true;
    q.points = {{0, 0, 0}, {0.01f, 0, 0}, {0, 0, 0.01f}};
  });
  q.StartMoving();
  Advance(q, 3.95f);  // half a unit short of closing the loop
  EXPECT_EQ(q.loopsCompleted(), 0);
  Advance(q, 1.0f);  // 8 legs for 10 units: the close, then 7 on the tiny path (two more closes)
  EXPECT_EQ(q.loopsCompleted(), 3);
  EXPECT_EQ(q.nextPoint(), 2);
}

class TweenTest : public TestWorld {};

TEST_F(TweenTest, MovesOverItsDurationAndCompletes) {
  SceneObject& o = Create("o");
  bool done = false;
  Tween::Move(o, {10, 0, 0}, 1.0f).OnComplete([&] { done = true; });
  StepSeconds(0.5f);
  EXPECT_NEAR(o.position().x, 5.0f, 0.2f);
  EXPECT_FALSE(done);
  StepSeconds(0.6f);
  EXPECT_FLOAT_EQ(o.position().x, 10.0f);
  EXPECT_TRUE(done);
  EXPECT_EQ(Tween::ActiveCount(o), 0);
}

TEST_F(TweenTest, KillAllStopsEveryTweenOnTheTargetWithoutCompletingIt) {
  SceneObject& o = Create("o");
  SceneObject& other = Create("other");
  int completions = 0;
  float alpha = 1.0f;
  Tween::Move(o, {10, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
  Tween::Scale(o, Vec3(3.0f), 1.0f).OnComplete([&] { ++completions; });
  Tween::Fade(o, 1.0f, 0.0f, 1.0f, [&](float a) { alpha = a; }).OnComplete([&] { ++completions; });
  Tween::Move(other, {0, 5, 0}, 1.0f);
  StepSeconds(0.5f);
  Vec3 midway = o.position();
  float midAlpha = alpha;
  EXPECT_EQ(Tween::KillAll(o), 3);
  StepSeconds(1.0f);
  EXPECT_EQ(o.position(), midway);
  EXPECT_FLOAT_EQ(alpha, midAlpha);
  EXPECT_EQ(completions, 0);
  EXPECT_FLOAT_EQ(other.position().y, 5.0f);  // tweens of other objects run on
  EXPECT_EQ(Tween::KillAll(o), 0);
}

TEST_F(TweenTest, KillingWithCompletionJumpsToTheEndAndATweenOfADestroyedTargetJustEnds) {
  SceneObject& o = Create("o");
  bool done = false;
  auto h = Tween::Move(o, {4, 0, 0}, 2.0f).OnComplete([&] { done = true; });
  h.Kill(true);
  EXPECT_FLOAT_EQ(o.position().x, 4.0f);
  EXPECT_TRUE(done);
  SceneObject& gone = Create("gone");
  auto g = Tween::Move(gone, {4, 0, 0}, 2.0f);
  Destroy(gone);
  Step(2);
  EXPECT_FALSE(g.isActive());
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

class TimelineTest : public TestWorld {};

TEST_F(TimelineTest, PlaysForItsDurationFiringCuesOnce) {
  SceneObject& o = Create("pour");
  auto& t = o.AddComponent<TimelinePlayer>();
  t.duration = 1.0f;
  std::vector<std::string> fired;
  t.cues = {{0.0f, [&] { fired.push_back("start"); }}, {0.5f, [&] { fired.push_back("half"); }}};
  int finished = 0;
  t.onFinished.Add([&] { ++finished; });
  EXPECT_FALSE(t.isPlaying());
  t.Play();
  EXPECT_TRUE(t.isPlaying());
  StepSeconds(0.6f);
  EXPECT_EQ(fired, (std::vector<std::string>{"start", "half"}));
  StepSeconds(0.6f);
  EXPECT_FALSE(t.isPlaying());
  EXPECT_EQ(finished, 1);
  EXPECT_FLOAT_EQ(t.time(), 1.0f);
  EXPECT_EQ(fired.size(), 2u);
}

TEST_F(TimelineTest, StopRewindsWithoutFinishing) {
  SceneObject& o = Create("pour");
  auto& t = o.AddComponent<TimelinePlayer>();
  t.duration = 2.0f;
  int finished = 0;
  t.onFinished.Add([&] { ++finished; });
  t.Play();
  StepSeconds(0.5f);
  t.Stop();
  EXPECT_FALSE(t.isPlaying());
  EXPECT_FLOAT_EQ(t.time(), 0.0f);
  StepSeconds(3.0f);
  EXPECT_EQ(finished, 0);
  t.loop = true;
  t.Play();
  StepSeconds(5.0f);
  EXPECT_TRUE(t.isPlaying());
  EXPECT_EQ(finished, 0);
}

}  // namespace
