/*
 * Runs a timer component frame by frame and counts its start and finish callbacks. The tests show
 * that it counts real time, keeps its count across a pause, finishes once, and ignores a start
 * while it is already counting.
 */
#include "game/toolkit/TimedEvent.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "support/TestWorld.h"

using BRIXTOOLS::Gameplay::EventSystem::TimedEvent;

namespace {

class TimedEventTest : public TestWorld {
 protected:
  TimedEvent& Timer(float seconds, bool playOnAwake = false) {
    engine::SceneObject& o = Create("timer");
    // Kept inactive until the settings and callbacks are in place; otherwise a timer with
    // `playOnAwake` could start before `onTimerStart` is bound.
    o.SetActive(false);
    auto& t = o.AddComponent<TimedEvent>();
    t.targetTime = seconds;
    t.playOnAwake = playOnAwake;
    t.onTimerStart.Add([this] { ++starts; });
    t.onTimerFinished.Add([this] { ++finishes; });
    o.SetActive(true);
    return t;
  }
  int starts = 0, finishes = 0;
};

TEST_F(TimedEventTest, CountsRealTimeSoAFrozenGameDoesNotHoldItBack) {
  engine::Time::SetTimeScale(0.0f);
  TimedEvent& t = Timer(2.0f, true);
  Step();
  EXPECT_EQ(starts, 1);
  StepSeconds(1.9f);
  EXPECT_EQ(finishes, 0);
  // 1.9 s plus 0.15 s, with the single frame before them, passes the 2 s target.
  StepSeconds(0.15f);
  EXPECT_EQ(finishes, 1);
  EXPECT_FALSE(t.isTimerPlaying);
  EXPECT_GE(t.currentTime, 2.0f);
  StepSeconds(3.0f);
  EXPECT_EQ(finishes, 1);
}

TEST_F(TimedEventTest, PausedAtOneSecondFinishesAfterOneMoreSecondOfCounting) {
  TimedEvent& t = Timer(2.0f);
  t.StartTimer();
  StepSeconds(1.0f);
  t.Pause();
  float counted = t.currentTime;
  StepSeconds(5.0f);
  EXPECT_EQ(t.currentTime, counted);
  EXPECT_EQ(finishes, 0);
  // Counting goes on from about 1 s: another 0.9 s is still short of 2, and 0.15 s more passes it.
  t.Resume();
  StepSeconds(0.9f);
  EXPECT_EQ(finishes, 0);
  StepSeconds(0.15f);
  EXPECT_EQ(finishes, 1);
}

TEST_F(TimedEventTest, StopResetsOnlyACountingTimerAndStartDoesNotRestartOne) {
  TimedEvent& t = Timer(5.0f);
  t.StartTimer();
  StepSeconds(1.0f);
  t.StartTimer();  // already counting: nothing
  EXPECT_EQ(starts, 1);
  EXPECT_GT(t.currentTime, 0.9f);
  t.Pause();
  t.Stop();  // paused: keeps what it counted
  EXPECT_GT(t.currentTime, 0.9f);
  // Stop had no effect while paused, so the timer must be counting again before it can be reset to
  // zero.
  t.Resume();
  t.Stop();
  EXPECT_EQ(t.currentTime, 0.0f);
  EXPECT_FALSE(t.isTimerPlaying);
}

TEST_F(TimedEventTest, PlayOnAwakeDoesNotRestartACountingTimerWhenEnabledAgain) {
  TimedEvent& t = Timer(5.0f, true);
  StepSeconds(1.0f);
  t.SetEnabled(false);
  // Enabling applies `playOnAwake` again, but the running count is kept and no second start is
  // reported.
  t.SetEnabled(true);
  EXPECT_EQ(starts, 1);
  EXPECT_GT(t.currentTime, 0.9f);
}

}  // namespace
