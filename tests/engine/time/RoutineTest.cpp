/*
 * Checks coroutine routines run by a component, and the clock that drives them. Host offers one
 * small routine for each kind of wait; they leave their mark in counters or in gTrace, which also
 * receives the per-frame and late calls, so a test can read the order inside a frame. StartRoutine
 * runs a routine at once up to its first wait, and stepping the world resumes it. The fixture
 * steps one frame before a test begins and then empties the trace.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "support/TestWorld.h"
#include "support/CaseNames.h"

using namespace engine;

namespace {

// Shared by all Host components and by the tests of this program, so it must be cleared before
// use.
std::vector<std::string> gTrace;

struct Host : Component {
  void OnFrame() override { gTrace.push_back("frame"); }
  void OnLateFrame() override { gTrace.push_back("late"); }

  int game = 0, real = 0, ticks = 0, steps = 0;
  bool flag = false;

  Routine GameWait(float s) {
    co_await WaitSeconds{s};
    ++game;
  }
  Routine RealWait(float s) {
    co_await WaitRealSeconds{s};
    ++real;
  }
  Routine Ticker() {
    for (;;) {
      // Counts before it waits, so the count is one ahead of the frames stepped: 1 after the
      // start, 6 after five frames.
      ++ticks;
      co_await NextFrame{};
    }
  }
  Routine EndOfFrameOnce() {
    gTrace.push_back("routine-start");
    co_await EndOfFrame{};
    gTrace.push_back("end-of-frame");
  }
  Routine NextFrameOnce() {
    co_await NextFrame{};
    gTrace.push_back("next-frame");
  }
  Routine UntilFlag() {
    // The condition reads the component through this, so the test can change the flag while the
    // routine waits.
    co_await WaitUntil{[this] { return flag; }};
    ++steps;
  }
  Routine Child(int n) {
    for (int i = 0; i < n; ++i) {
      // Writes first and waits after, so Child(2) writes child0 at the start and child1 a frame
      // later, and returns on the frame after that.
      gTrace.push_back("child" + std::to_string(i));
      co_await NextFrame{};
    }
  }
  Routine Parent() {
    gTrace.push_back("parent-begin");
    // Awaiting a routine runs the child in place; the parent goes on only when the child has
    // returned.
    co_await Child(2);
    gTrace.push_back("parent-middle");
    co_await Child(1);
    gTrace.push_back("parent-end");
  }
};

class RoutineTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    gTrace.clear();
    host = &Create("host").AddComponent<Host>();
    Step();
    // The step above wrote "frame" and "late" already, and these must not show up in a test's
    // trace.
    gTrace.clear();
  }
  Host* host = nullptr;
};

TEST_F(RoutineTest, GameTimeWaitStandsStillAtTimeScaleZeroWhileRealTimeWaitRuns) {
  host->StartRoutine(host->GameWait(0.5f));
  host->StartRoutine(host->RealWait(0.5f));
  Time::SetTimeScale(0.0f);
  StepSeconds(1.0f);
  EXPECT_EQ(host->game, 0);
  EXPECT_EQ(host->real, 1);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_GT(Time::unscaledDeltaTime(), 0.0f);
  Time::SetTimeScale(1.0f);
  // Frozen time is not made up for: the full 0.5 s of game time is still ahead, so 0.45 s is too
  // little and 0.55 s enough.
  StepSeconds(0.45f);
  EXPECT_EQ(host->game, 0) << "the frozen second did not count";
  StepSeconds(0.1f);
  EXPECT_EQ(host->game, 1);
}

TEST_F(RoutineTest, GameTimeWaitRunsFasterAtDoubleTimeScale) {
  Time::SetTimeScale(2.0f);
  host->StartRoutine(host->GameWait(1.0f));
  // At double scale 0.45 s of frames gives 0.9 s of game time, short of 1.0; another 0.1 s brings
  // it to 1.1.
  StepSeconds(0.45f);
  EXPECT_EQ(host->game, 0);
  StepSeconds(0.1f);
  EXPECT_EQ(host->game, 1);
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrameAfterThePerFrameCalls) {
  host->StartRoutine(host->Ticker());
  EXPECT_EQ(host->ticks, 1) << "runs at once up to its first wait";
  Step(5);
  EXPECT_EQ(host->ticks, 6);
  host->StartRoutine(host->NextFrameOnce());
  Step();
  EXPECT_EQ(gTrace.back(), "late");
  // The neighbours of the entry show the place of the resume: after OnFrame and before
  // OnLateFrame. The ticker, which is still running, writes nothing to the trace.
  auto it = std::find(gTrace.begin(), gTrace.end(), "next-frame");
  ASSERT_NE(it, gTrace.end());
  EXPECT_EQ(*(it - 1), "frame");
  EXPECT_EQ(*(it + 1), "late");
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrameAfterLateCalls) {
  host->StartRoutine(host->EndOfFrameOnce());
  Step();
  // "routine-start" comes before "frame" because the routine ran up to its wait inside
  // StartRoutine, before the step.
  EXPECT_EQ(gTrace, (std::vector<std::string>{"routine-start", "frame", "late", "end-of-frame"}));
}

TEST_F(RoutineTest, WaitUntilChecksFromTheNextFrameAndResumesOnceTrue) {
  host->flag = true;
  host->StartRoutine(host->UntilFlag());
  EXPECT_EQ(host->steps, 1) << "already true: no wait at all";
  host->flag = false;
  host->StartRoutine(host->UntilFlag());
  Step(3);
  EXPECT_EQ(host->steps, 1);
  host->flag = true;
  Step();
  EXPECT_EQ(host->steps, 2);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndInsideTheParent) {
  RoutineHandle h = host->StartRoutine(host->Parent());
  EXPECT_EQ(gTrace, (std::vector<std::string>{"parent-begin", "child0"}));
  gTrace.clear();
  // The first frame gives child1. In the second the child returns, and the parent goes on to
  // "parent-middle" and the next child's child0 without losing a frame. The third ends that child
  // and the parent.
  Step(3);
  std::erase_if(gTrace, [](auto& s) { return s == "frame" || s == "late"; });
  EXPECT_EQ(gTrace, (std::vector<std::string>{"child1", "parent-middle", "child0", "parent-end"}));
  EXPECT_FALSE(h.isRunning());
}

TEST_F(RoutineTest, StoppingTheParentStopsTheNestedRoutine) {
  RoutineHandle h = host->StartRoutine(host->Parent());
  host->StopRoutine(h);
  EXPECT_FALSE(h.isRunning());
  Step(4);
  EXPECT_EQ(std::count(gTrace.begin(), gTrace.end(), "parent-middle"), 0);
  EXPECT_EQ(std::count(gTrace.begin(), gTrace.end(), "child1"), 0);
}

// The order matters: StopByText uses these values as indexes.
enum class StopBy { Handle, StopAll, DeactivateObject, DeactivateParent, DestroyObject, DestroyComponent };

class RoutineStopTest : public RoutineTest, public ::testing::WithParamInterface<StopBy> {};

TEST_P(RoutineStopTest, StoppedRoutineNeverResumesAgain) {
  SceneObject& parent = Create("parent");
  Host& h = parent.CreateChild("child").AddComponent<Host>();
  RoutineHandle handle = h.StartRoutine(h.Ticker());
  Step(2);
  // One tick from the start and one for each of the two frames.
  ASSERT_EQ(h.ticks, 3);
  ASSERT_TRUE(handle.isRunning());
  // In the destroy cases h refers to a component that goes away during the steps below, so what
  // follows asks this reference first.
  Ref<Host> ref(h);
  switch (GetParam()) {
    case StopBy::Handle: h.StopRoutine(handle); break;
    case StopBy::StopAll: h.StopAllRoutines(); break;
    case StopBy::DeactivateObject: h.sceneObject().SetActive(false); break;
    case StopBy::DeactivateParent: parent.SetActive(false); break;
    case StopBy::DestroyObject: world().Destroy(h.sceneObject()); break;
    case StopBy::DestroyComponent: world().Destroy(h); break;
  }
  // Holds before another frame is stepped, even where the object is only marked for destruction.
  EXPECT_FALSE(handle.isRunning());
  Step(3);
  if (ref) {
    EXPECT_EQ(ref->ticks, 3);
    // Coming back does not bring the routine back either.
    parent.SetActive(true);
    ref->sceneObject().SetActive(true);
    Step(2);
    EXPECT_EQ(ref->ticks, 3);
  }
  // The fixture's own host started nothing, so a routine left here could only be the stopped one.
  EXPECT_EQ(world().scheduler().routineCount(), 0u);
}

const char* StopByText(StopBy way) {
  // Indexed by the enum's value: DeactivateParent is 3 and takes the fourth name. A new way to
  // stop needs its name at the same place.
  static const char* const kNames[] = {"Handle", "StopAll", "DeactivateObject", "DeactivateParent",
                                       "DestroyObject", "DestroyComponent"};
  return kNames[int(way)];
}

// GoogleTest finds this by argument lookup, so it has to be in the namespace of StopBy; failures
// then show a name and not raw bytes.
void PrintTo(StopBy way, std::ostream* os) { *os << StopByText(way); }

// GoogleTest accepts only letters, digits and underscores in these names and wants each of them
// unique.
std::string StopByName(const ::testing::TestParamInfo<StopBy>& info) { return StopByText(info.param); }

INSTANTIATE_TEST_SUITE_P(Ways, RoutineStopTest,
                         ::testing::Values(StopBy::Handle, StopBy::StopAll, StopBy::DeactivateObject,
                                           StopBy::DeactivateParent, StopBy::DestroyObject,
                                           StopBy::DestroyComponent),
    StopByName);

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
  struct SelfOff : Component {
    int after = 0;
    Routine Run() {
      co_await NextFrame{};
      // A running coroutine can't be freed under its own feet, so the stop takes hold when it next
      // suspends.
      sceneObject().SetActive(false);
      ++after;  // the rest of this step still runs
      co_await NextFrame{};
      ++after;
    }
  };
  auto& s = Create("s").AddComponent<SelfOff>();
  RoutineHandle h = s.StartRoutine(s.Run());
  Step(3);
  EXPECT_EQ(s.after, 1);
  EXPECT_FALSE(h.isRunning());
}

TEST_F(RoutineTest, StartingOnInactiveObjectIsRefusedWithAWarning) {
  SceneObject& o = Create("off");
  Host& h = o.AddComponent<Host>();
  o.SetActive(false);
  LogCapture log;
  RoutineHandle handle = h.StartRoutine(h.Ticker());
  EXPECT_FALSE(handle.isRunning());
  // No tick at all: calling Ticker() only makes the routine, and its body begins when a start is
  // accepted.
  EXPECT_EQ(h.ticks, 0);
  EXPECT_TRUE(log.Contains("off"));
}

TEST_F(RoutineTest, RoutineMayStopAnotherThatIsDueInTheSamePass) {
  struct Pair : Component {
    RoutineHandle other;
    int otherTicks = 0;
    Routine Stopper() {
      co_await NextFrame{};
      StopRoutine(other);
    }
    Routine Victim() {
      for (;;) {
        co_await NextFrame{};
        ++otherTicks;
      }
    }
  };
  auto& p = Create("p").AddComponent<Pair>();
  // The stopper has to start first. Both routines wait for the same frame, and a victim resumed
  // earlier would have ticked once. It reads the handle only after its wait, by which time the
  // line below has set it.
  p.StartRoutine(p.Stopper());
  p.other = p.StartRoutine(p.Victim());
  Step(3);
  EXPECT_EQ(p.otherTicks, 0);
}

// --- clock ---

TEST_F(RoutineTest, FixedStepsFollowGameTime) {
  struct Counter : Component {
    int fixed = 0;
    void OnFixedStep() override {
      ++fixed;
      // Inside a fixed step the delta is the step's own length, not that of the frame.
      EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f);
    }
  };
  auto& c = Create("c").AddComponent<Counter>();
  Step();  // starts the counter
  c.fixed = 0;
  Step(60);  // one second
  // One second divided into steps of 0.02 s gives 50; one more or less depends on the time left
  // over from earlier frames.
  EXPECT_NEAR(c.fixed, 50, 1);
  Time::SetTimeScale(0.0f);
  c.fixed = 0;
  Step(60);
  EXPECT_EQ(c.fixed, 0) << "a frozen clock runs no fixed steps";
  Time::SetTimeScale(0.5f);
  Step(60);
  // The count is still 0 from the frozen run, and 60 frames at half scale are 0.5 s of game time,
  // which makes 25 steps.
  EXPECT_NEAR(c.fixed, 25, 1);
}

TEST_F(RoutineTest, ClocksAdvanceByTheHeadlessFrameTime) {
  double t0 = Time::time(), r0 = Time::unscaledTime();
  std::int64_t f0 = Time::frameCount();
  Time::SetTimeScale(0.5f);
  Step(60);
  EXPECT_NEAR(Time::unscaledTime() - r0, 1.0, 1e-4);
  EXPECT_NEAR(Time::time() - t0, 0.5, 1e-4);
  EXPECT_EQ(Time::frameCount() - f0, 60);
  Time::SetTimeScale(-3.0f);
  EXPECT_EQ(Time::timeScale(), 0.0f) << "a negative scale is clamped";
}

TEST_F(RoutineTest, ScalesAndStepsThatWouldNeverEndTheStepLoopAreRefused) {
  Time::SetTimeScale(2.0f);
  Time::SetTimeScale(std::nanf(""));
  EXPECT_EQ(Time::timeScale(), 2.0f) << "not-a-number leaves the scale as it was";
  Time::SetTimeScale(1e30f);
  EXPECT_EQ(Time::timeScale(), Clock::kMaxTimeScale);
  // A fixed step of zero would never use up a frame's time, so the clock raises it to its minimum.
  world().clock().SetFixedDeltaTime(0.0f);
  EXPECT_EQ(world().clock().fixedDeltaTime(), Clock::kMinFixedStep);
  world().clock().SetFixedDeltaTime(0.02f);
  Time::SetTimeScale(1.0f);
  Step();  // and the frame still ends
}

TEST_F(RoutineTest, ClearingTheSchedulerFreesTheFramesOfWaitingRoutines) {
  // Lives as a local in the coroutine's frame, so its destructor reveals when that frame is
  // destroyed. The wait of 100 s never ends here, which leaves Clear() as the cause.
  struct Flag {
    bool* freed;
    ~Flag() { *freed = true; }
  };
  struct Holder : Component {
    Routine Wait(bool* freed) {
      Flag flag{freed};
      co_await WaitSeconds{100.0f};
    }
  };
  bool freed = false;
  auto& h = Create("h").AddComponent<Holder>();
  h.StartRoutine(h.Wait(&freed));
  Step();
  EXPECT_FALSE(freed);
  world().scheduler().Clear();
  EXPECT_TRUE(freed);
}

}  // namespace
