/*
 * Checks that an exception thrown by game code is caught, logged once and confined to the
 * component it came from. Throwing components and routines run beside harmless counting ones, and
 * a LogCapture collects what is reported while the world is stepped. The faulty component should
 * end up switched off while its neighbours' counters keep rising. The sources covered are
 * lifecycle hooks, routines, delayed calls, wait conditions and button clicks. The last test
 * throws from a system instead, where there is no component to switch off, so the whole run ends
 * and a second application reads back what was saved.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/input/Input.h"
#include "engine/scene/FaultBarrier.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UITestSupport.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// The order matters: the tests compare with >= Hook::Disabled to pick out the hooks that run only
// when the object is destroyed, so those two must stay last.
enum class Hook { Created, Enabled, Started, Frame, FixedStep, LateFrame, Disabled, Destroyed };

// Throws from one hook, the first time it is called; counts the calls that follow.
struct Faulty : Component {
  Hook throwIn = Hook::Frame;
  int frames = 0;
  int disabledCalls = 0;
  // Keeps no memory of having thrown, so a second call of the same hook would throw and be logged
  // again. The expected log count of one therefore also shows that the hook was not called twice.
  void Throw(Hook h) {
    if (h == throwIn) throw std::runtime_error("the saddle slipped");
  }
  void OnCreated() override { Throw(Hook::Created); }
  void OnEnabled() override { Throw(Hook::Enabled); }
  void OnStarted() override { Throw(Hook::Started); }
  void OnFrame() override {
    // Counted before the throw, so the failing call is included: a fault in the first frame leaves
    // frames at 1.
    ++frames;
    Throw(Hook::Frame);
  }
  void OnFixedStep() override { Throw(Hook::FixedStep); }
  void OnLateFrame() override { Throw(Hook::LateFrame); }
  void OnDisabled() override {
    ++disabledCalls;
    Throw(Hook::Disabled);
  }
  void OnDestroyed() override { Throw(Hook::Destroyed); }
};

// The bystander: its count shows how many frames the world really ran for components that did not
// fail.
struct Steady : Component {
  int frames = 0;
  void OnFrame() override { ++frames; }
};

struct HookCase {
  const char* name;
  Hook hook;
  bool switchedOff;  // a fault while going away leaves nothing to switch off
};
void PrintTo(const HookCase& c, std::ostream* out) { *out << c.name; }

class FaultInHookTest : public TestWorld, public ::testing::WithParamInterface<HookCase> {};

TEST_P(FaultInHookTest, IsLoggedOnceWithTheObjectsNameAndTheGameGoesOn) {
  LogCapture log;
  SceneObject& o = Create("Bucephalus");
  // The hook is chosen inside the template because its components are created only after the tree
  // is built. With a plain AddComponent on a running object, OnCreated and OnEnabled would already
  // have run before throwIn could be set.
  Template t{"faulty", [&](SceneObject& root) { root.AddComponent<Faulty>().throwIn = GetParam().hook; }};
  SceneObject& faultyObject = world().Instantiate(t, &o);
  Faulty& faulty = *faultyObject.GetComponent<Faulty>();
  Steady& steady = Create("other").AddComponent<Steady>();
  Step(5);
  // The two teardown hooks do not fire during ordinary frames, so the object has to be destroyed
  // to provoke them. The two extra steps are why the bystander is expected at 5 + 2 = 7 frames
  // below.
  if (GetParam().hook >= Hook::Disabled) {
    world().Destroy(faultyObject);
    Step(2);
  }
  EXPECT_EQ(log.Count("failed"), 1);
  EXPECT_EQ(log.Count("the saddle slipped"), 1);
  EXPECT_TRUE(log.Contains("'faulty'")) << log.lines().front();
  EXPECT_TRUE(log.Contains("Faulty")) << "the component's type";
  EXPECT_EQ(steady.frames, GetParam().hook >= Hook::Disabled ? 7 : 5) << "the others keep running";
  if (GetParam().switchedOff) {
    EXPECT_FALSE(faulty.enabled());
    EXPECT_TRUE(faulty.hasFaulted());
    // 0 when the fault came before the first OnFrame, as in Created, and 1 when it came in OnFrame
    // itself or later in that frame, as in LateFrame.
    EXPECT_LE(faulty.frames, 1) << "never called again";
  }
  // The world still works: new objects come up and run.
  Steady& late = Create("late").AddComponent<Steady>();
  Step();
  EXPECT_EQ(late.frames, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Hooks, FaultInHookTest,
    ::testing::Values(HookCase{"Created", Hook::Created, true}, HookCase{"Enabled", Hook::Enabled, true},
                      HookCase{"Started", Hook::Started, true}, HookCase{"Frame", Hook::Frame, true},
                      HookCase{"FixedStep", Hook::FixedStep, true}, HookCase{"LateFrame", Hook::LateFrame, true},
                      HookCase{"Disabled", Hook::Disabled, false}, HookCase{"Destroyed", Hook::Destroyed, false}),
    [](const ::testing::TestParamInfo<HookCase>& info) { return std::string(info.param.name); });

class FaultBarrierTest : public TestWorld {};

// Faulty is left at its default of throwing in OnFrame. Ten steps with one counted frame show that
// the nine later frames skipped it.
TEST_F(FaultBarrierTest, AFrameFaultSwitchesTheComponentOffThroughItsDisabledHookOnce) {
  LogCapture log;
  Faulty& f = Create("o").AddComponent<Faulty>();
  Step(10);
  EXPECT_EQ(f.frames, 1);
  EXPECT_EQ(f.disabledCalls, 1) << "switched off like any disabled component, so it can save";
  EXPECT_EQ(log.Count("switched off"), 1);
}

// Walk throws on its third resumption, either directly or through Inner, which waits one more
// frame first. The nested case checks that an exception crosses from an awaited routine into the
// one awaiting it and still reaches the component that started them.
struct Walker : Component {
  int steps = 0;
  bool nested = false;
  Routine Inner() {
    co_await NextFrame{};
    throw std::logic_error("lame horse");
  }
  Routine Walk() {
    for (;;) {
      co_await NextFrame{};
      if (++steps == 3) {
        if (nested) co_await Inner();
        else throw std::logic_error("lame horse");
      }
    }
  }
  Routine Count(int& n) {
    for (;;) {
      co_await NextFrame{};
      ++n;
    }
  }
};

TEST_F(FaultBarrierTest, ARoutineThatThrowsStopsAndSwitchesItsComponentOff) {
  for (bool nested : {false, true}) {
    SCOPED_TRACE(nested ? "thrown in an awaited routine" : "thrown in the routine itself");
    LogCapture log;
    Walker& w = Create("walker").AddComponent<Walker>();
    w.nested = nested;
    w.StartRoutine(w.Walk());
    Walker& other = Create("other").AddComponent<Walker>();
    int counted = 0;
    other.StartRoutine(other.Count(counted));
    Step(10);
    EXPECT_EQ(log.Count("lame horse"), 1);
    EXPECT_TRUE(log.Contains("'walker'"));
    EXPECT_FALSE(w.enabled());
    // Ten steps resume the counting routine ten times, and it is then the only one left in the
    // scheduler, since the walker's was dropped with the fault.
    EXPECT_EQ(counted, 10) << "other routines go on";
    EXPECT_EQ(world().scheduler().routineCount(), 1u);
    // Both objects go before the second pass, so that the leftover counting routine is not added
    // to that pass's expected total of one.
    world().Destroy(w.sceneObject());
    world().Destroy(other.sceneObject());
    Step();
  }
}

TEST_F(FaultBarrierTest, ADelayedCallOrAWaitConditionThatThrowsIsCaughtToo) {
  LogCapture log;
  Steady& s = Create("timer").AddComponent<Steady>();
  s.InvokeLater("kick", 0.05f, [] { throw std::runtime_error("kicked the bucket"); });
  Steady& c = Create("waiter").AddComponent<Steady>();
  c.StartRoutine([]() -> Routine {
    // The counter lives in the condition's own capture: the first two checks return false and the
    // third throws. The outer lambda captures nothing, so the routine does not depend on that
    // temporary object after the call returns.
    co_await WaitUntil{[n = 0]() mutable {
      if (++n > 2) throw std::runtime_error("bad condition");
      return false;
    }};
  }());
  Step(10);
  EXPECT_EQ(log.Count("kicked the bucket"), 1);
  EXPECT_EQ(log.Count("bad condition"), 1);
  EXPECT_FALSE(s.enabled());
  EXPECT_FALSE(c.enabled());
}

TEST_F(FaultBarrierTest, AButtonWhoseBoundOperationThrowsIsSwitchedOffAndTheScreenStillWorks) {
  LogCapture log;
  SceneObject& canvas = ui_test::PixelCanvas(Create("Canvas"));
  auto& broken = ui_test::Box(canvas, "Broken", {0, 0}, {100, 100}).AddComponent<Button>();
  broken.onClick.Add([] { throw std::runtime_error("no such shop"); });
  auto& fine = ui_test::Box(canvas, "Fine", {200, 0}, {100, 100}).AddComponent<Button>();
  int clicks = 0;
  fine.onClick.Add([&] { ++clicks; });
  Step();
  // The first tap falls in the box from 0 to 100 and the second, at x = 250, in the one from 200
  // to 300. Tapping the broken button first shows that its fault does not stop later input.
  Input::SimulateTap({50, 50});
  Step(2);
  Input::SimulateTap({250, 50});
  Step(2);
  EXPECT_EQ(log.Count("no such shop"), 1);
  EXPECT_TRUE(log.Contains("'Broken'"));
  EXPECT_FALSE(broken.enabled());
  EXPECT_EQ(clicks, 1);
}

// Something outside any component (here an engine system) fails: the run ends with exit code 1,
// after a shutdown that saves.
struct BrokenSystem : System {
  void OnRender() override { throw std::runtime_error("the screen fell off"); }
};

// Writes only from its disabled hook, so finding 999 in the store afterwards proves that the
// shutdown ran the hooks before committing.
struct Wallet : Component {
  void OnDisabled() override { PreferenceStore::Current().SetInt("Coins", 999); }
};

TEST(ApplicationFaultTest, AnErrorOutsideTheComponentsEndsTheRunWithOneAndTheStoreCommitted) {
  TempDir data, assets;
  Options o;
  o.headless = true;
  o.dataDir = data.path();
  o.assetsDir = assets.path();
  o.seed = 1;
  o.frames = 50;
  {
    Log::SetEcho(false);
    Application app(o);
    // Gems is set before any rendering fails, while Coins is written during the shutdown. Together
    // they cover values from both sides of the fault.
    app.onStarted.Add([&] {
      CreateObject("wallet").AddComponent<Wallet>();
      PreferenceStore::Current().SetInt("Gems", 7);
      World::Current().AddSystem<BrokenSystem>();
    });
    LogCapture log;
    EXPECT_EQ(app.Run(), 1);
    EXPECT_EQ(log.Count("the screen fell off"), 1);
    Log::SetEcho(true);
  }
  // The first application has left its scope by now, and the same options point this one at the
  // same data folder, so the values must come from what was committed there.
  Application again(o);
  ASSERT_TRUE(again.Start());
  EXPECT_EQ(again.store().GetInt("Gems"), 7);
  EXPECT_EQ(again.store().GetInt("Coins"), 999) << "the shutdown ran the disabled hooks";
}

}  // namespace
