/*
 * Checks a sequence that waits out each step's delay in game time and then runs the step, at most
 * one a frame. The fixture counts frames and each step records its index and frame, so the tests
 * can compare exact timing. Play, Stop and the current index are the shared state: a finished
 * sequence goes back to index 0, a stopped one keeps its place, and an index outside the list
 * stops it with a warning.
 */
#include "game/toolkit/CustomEventSequence.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/toolkit/CustomEvent.h"
#include "support/TestWorld.h"

using BRIXTOOLS::Events::CustomEvent;
using BRIXTOOLS::Events::CustomEventSequence;

namespace {

class CustomEventSequenceTest : public TestWorld {
 protected:
  // Steps with these delays; each records the frame it ran on.
  CustomEventSequence& Sequence(std::vector<float> delays, bool playOnAwake = true) {
    engine::SceneObject& o = Create("sequence");
    // The object stays off while the steps are added, so playOnAwake finds the full list when it
    // is switched on.
    o.SetActive(false);
    auto& s = o.AddComponent<CustomEventSequence>();
    s.playOnAwake = playOnAwake;
    for (std::size_t i = 0; i < delays.size(); ++i)
      s.AddStep("step" + std::to_string(i), delays[i], [this, i] { ran.push_back({int(i), frame}); });
    o.SetActive(true);
    return s;
  }
  void StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
      // The counter goes up before the step, so whatever runs in the first frame records 1.
      ++frame;
      Step();
    }
  }
  struct Run {
    int step;
    int frame;
  };
  std::vector<Run> ran;
  int frame = 0;
};

TEST_F(CustomEventSequenceTest, DelaysOneZeroTwoRunOneStepAFrameAndStopBackAtTheStart) {
  CustomEventSequence& s = Sequence({1.0f, 0.0f, 2.0f});
  // The delays add up to three seconds; the remaining two show that the sequence does not start
  // again.
  StepFrames(5 * 60);
  ASSERT_EQ(ran.size(), 3u);
  EXPECT_NEAR(ran[0].frame, 60, 1);                 // after one second
  EXPECT_EQ(ran[1].frame, ran[0].frame + 1);        // the next frame, not the same one
  EXPECT_NEAR(ran[2].frame - ran[1].frame, 120, 1); // two seconds later
  EXPECT_FALSE(s.isPlaying);
  EXPECT_EQ(s.currentSequenceEventIndex, 0);
}

TEST_F(CustomEventSequenceTest, GameTimeDrivesItSoAFrozenGameHoldsIt) {
  Sequence({0.5f});
  engine::Time::SetTimeScale(0.0f);
  StepFrames(120);
  EXPECT_TRUE(ran.empty());
  engine::Time::SetTimeScale(1.0f);
  StepFrames(40);
  EXPECT_EQ(ran.size(), 1u);
}

TEST_F(CustomEventSequenceTest, TheOvershootOfAFrameIsDropped) {
  // Frames of 0.3 s against delays of 0.5 s: each step waits two whole frames. Carrying the
  // 0.1 s overshoot over would run the third step on frame 5.
  CustomEventSequence& s = Sequence({0.5f, 0.5f, 0.5f}, false);
  s.Play();
  engine::Time::SetTimeScale(18.0f);  // 1/60 s frames of 0.3 s game time
  // Game time reaches 0.3 s and then 0.6 s, so the first step runs on frame 2. Counting again from
  // zero puts the others on frames 4 and 6.
  StepFrames(6);
  ASSERT_EQ(ran.size(), 3u);
  EXPECT_EQ(ran[0].frame, 2);
  EXPECT_EQ(ran[1].frame, 4);
  EXPECT_EQ(ran[2].frame, 6);
}

TEST_F(CustomEventSequenceTest, LoopingStartsAgainAndStopKeepsItsPlace) {
  CustomEventSequence& s = Sequence({0.0f, 0.0f});
  s.isLooping = true;
  // Two steps without delay run as 0, 1, 0, 1, 0 over five frames, so the third entry is step 0
  // again.
  StepFrames(5);
  ASSERT_EQ(ran.size(), 5u);
  EXPECT_EQ(ran[2].step, 0);
  EXPECT_TRUE(s.isPlaying);
  s.Stop();
  int index = s.currentSequenceEventIndex;
  StepFrames(3);
  EXPECT_EQ(ran.size(), 5u);
  // Play goes on from the index that Stop left and does not return to step 0.
  s.Play();
  StepFrames(1);
  EXPECT_EQ(ran.back().step, index);
}

TEST_F(CustomEventSequenceTest, AnIndexOutsideTheStepsStopsItWithOneWarning) {
  CustomEventSequence& s = Sequence({0.0f, 0.0f});
  s.SetCurrentSequenceEventIndex(7);
  LogCapture log;
  StepFrames(5);
  EXPECT_FALSE(s.isPlaying);
  EXPECT_TRUE(ran.empty());
  // The first bad frame also stops the sequence, which is why five frames give one warning and not
  // five.
  EXPECT_EQ(log.Count("outside its 2 steps"), 1);
  EXPECT_EQ(s.currentSequenceEvent(), nullptr);

  s.SetCurrentSequenceEventIndex(-1);
  s.Play();
  StepFrames(3);
  EXPECT_FALSE(s.isPlaying);
  EXPECT_EQ(log.Count("outside its"), 2);  // once for each time it was played so
}

TEST_F(CustomEventSequenceTest, NoStepsAtAllStopsWithOneWarning) {
  // Index 0 is already outside an empty list, so this takes the same path as a bad index.
  CustomEventSequence& s = Sequence({});
  LogCapture log;
  StepFrames(4);
  EXPECT_FALSE(s.isPlaying);
  EXPECT_EQ(log.Count("outside its 0 steps"), 1);
}

TEST_F(CustomEventSequenceTest, AStepMayClearTheStepsItRunsFrom) {
  CustomEventSequence& s = Sequence({0.0f, 0.0f});
  // The handler empties the list while one of its steps is being run. The sequence therefore must
  // not count on that step, or on the old list size, once the handler returns.
  s.sequenceEvents[0].onEventRaied.Add([&s] { s.sequenceEvents.clear(); });
  LogCapture log;
  StepFrames(3);
  EXPECT_EQ(ran.size(), 1u);
  EXPECT_FALSE(s.isPlaying);
}

TEST(CustomEventTest, RaisingRunsItsList) {
  CustomEvent e;
  int n = 0;
  e.onEventRaised.Add([&] { ++n; });
  e.RaiseEvent();
  EXPECT_EQ(n, 1);
}

}  // namespace
