/*
 * Checks delayed calls that a component schedules by name: when they run, in what order, and what
 * stops them. The fixture puts one Caller in the world and steps a frame; its Later() schedules a
 * call that appends its own name to a list, so the list shows both which calls ran and their
 * order. Time moves only when a test steps the world, so a test schedules, steps and then reads
 * the list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

struct Caller : Component {
  std::vector<std::string> calls;
  // Lets a test run code from inside the per-frame call, at a point in the frame that it can't
  // reach between steps.
  std::function<void(Caller&)> onFrame;
  void OnFrame() override {
    if (onFrame) onFrame(*this);
  }
  void Later(const std::string& name, float delay) {
    // The name is captured by value because the call runs long after the argument has gone.
    InvokeLater(name, delay, [this, name] { calls.push_back(name); });
  }
};

class InvokeLaterTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    caller = &Create("caller").AddComponent<Caller>();
    Step();
  }
  Caller* caller = nullptr;
};

TEST_F(InvokeLaterTest, RunsOnceAfterItsDelayOfGameTime) {
  caller->Later("ping", 0.5f);
  EXPECT_TRUE(caller->IsInvoking("ping"));
  EXPECT_FALSE(caller->IsInvoking("pong"));
  // The two steps bracket the delay: 0.45 s is short of 0.5, and 0.1 s more passes it.
  StepSeconds(0.45f);
  EXPECT_TRUE(caller->calls.empty());
  StepSeconds(0.1f);
  EXPECT_EQ(caller->calls, (std::vector<std::string>{"ping"}));
  EXPECT_FALSE(caller->IsInvoking("ping"));
  StepSeconds(1.0f);
  EXPECT_EQ(caller->calls.size(), 1u);
}

TEST_F(InvokeLaterTest, WaitsWhileTheTimeScaleIsZero) {
  caller->Later("ping", 0.1f);
  Time::SetTimeScale(0.0f);
  // Two seconds of frames pass, twenty times the delay, yet none of it is game time, so the call
  // stays pending rather than being dropped.
  StepSeconds(2.0f);
  EXPECT_TRUE(caller->calls.empty());
  EXPECT_TRUE(caller->IsInvoking("ping"));
  Time::SetTimeScale(1.0f);
  StepSeconds(0.2f);
  EXPECT_EQ(caller->calls.size(), 1u);
}

TEST_F(InvokeLaterTest, CallsFallInTheOrderTheyAreDueThenInTheOrderAsked) {
  // Asked for out of order on purpose: c comes first but is due last, while b1 and b2 share 0.2 s
  // and can be told apart only by the order of asking.
  caller->Later("c", 0.3f);
  caller->Later("a", 0.1f);
  caller->Later("b1", 0.2f);
  caller->Later("b2", 0.2f);
  caller->Later("now", 0.0f);
  StepSeconds(0.01f);  // one frame: the zero-delay call runs in it
  EXPECT_EQ(caller->calls, (std::vector<std::string>{"now"}));
  Time::SetTimeScale(0.0f);
  Step();
  Time::SetTimeScale(100.0f);  // one frame covers every delay
  Step();
  EXPECT_EQ(caller->calls, (std::vector<std::string>{"now", "a", "b1", "b2", "c"}));
}

TEST_F(InvokeLaterTest, SurvivesDeactivationOfItsObject) {
  caller->Later("ping", 0.2f);
  caller->sceneObject().SetActive(false);
  StepSeconds(0.3f);
  EXPECT_EQ(caller->calls, (std::vector<std::string>{"ping"}));
}

TEST_F(InvokeLaterTest, SurvivesDisablingOfItsComponent) {
  caller->Later("ping", 0.2f);
  caller->SetEnabled(false);
  StepSeconds(0.3f);
  EXPECT_EQ(caller->calls, (std::vector<std::string>{"ping"}));
}

TEST_F(InvokeLaterTest, DoesNotSurviveDestruction) {
  bool ran = false;
  caller->InvokeLater("ping", 0.2f, [&] { ran = true; });
  world().Destroy(caller->sceneObject());
  StepSeconds(0.5f);
  EXPECT_FALSE(ran);
}

TEST_F(InvokeLaterTest, DestroyedInThisFrameBeforeADueCallDoesNotRunIt) {
  // The destroy asked for in a per-frame call lands at the end of the frame, but the call that
  // falls due between them must not reach a component on its way out.
  bool ran = false;
  caller->InvokeLater("ping", 0.0f, [&] { ran = true; });
  caller->onFrame = [](Caller& self) { World::Current().Destroy(self); };
  Step();
  EXPECT_FALSE(ran);
}

TEST_F(InvokeLaterTest, DestroyingAnInactiveObjectCancelsItsCalls) {
  bool ran = false;
  SceneObject& o = caller->sceneObject();
  caller->InvokeLater("ping", 0.0f, [&] { ran = true; });
  o.SetActive(false);
  world().Destroy(o);
  // Checked before any step: the pending call is gone as soon as Destroy returns, not at the end
  // of the frame.
  EXPECT_FALSE(caller->IsInvoking("ping"));
  Step();
  EXPECT_FALSE(ran);
}

TEST_F(InvokeLaterTest, CancelInvokeByNameLeavesOtherNames) {
  // Two calls may wait under one name, and cancelling that name removes both.
  caller->Later("a", 0.1f);
  caller->Later("a", 0.2f);
  caller->Later("b", 0.1f);
  caller->CancelInvoke("a");
  EXPECT_FALSE(caller->IsInvoking("a"));
  EXPECT_TRUE(caller->IsInvoking("b"));
  StepSeconds(0.5f);
  EXPECT_EQ(caller->calls, (std::vector<std::string>{"b"}));
}

TEST_F(InvokeLaterTest, CancelInvokeWithoutNameCancelsOnlyThisComponent) {
  // Both components sit on the same object and use the same name, so this shows that calls belong
  // to the component and not to the object.
  Caller& other = caller->sceneObject().AddComponent<Caller>();
  caller->Later("a", 0.1f);
  caller->Later("b", 0.1f);
  other.Later("a", 0.1f);
  caller->CancelInvoke();
  EXPECT_TRUE(other.IsInvoking("a"));
  StepSeconds(0.3f);
  EXPECT_TRUE(caller->calls.empty());
  EXPECT_EQ(other.calls, (std::vector<std::string>{"a"}));
}

TEST_F(InvokeLaterTest, ACallMayCancelALaterOneOrScheduleAnother) {
  // Both calls have the same delay and this one was asked for first, so it runs first and removes
  // "second" although that is already due. "third" counts its 0.1 s from here, so it is still
  // waiting at 0.15 s and has run by 0.3 s.
  caller->InvokeLater("first", 0.1f, [this] {
    caller->calls.push_back("first");
    caller->CancelInvoke("second");
    caller->Later("third", 0.1f);
  });
  caller->Later("second", 0.1f);
  StepSeconds(0.15f);
  EXPECT_EQ(caller->calls, (std::vector<std::string>{"first"}));
  EXPECT_TRUE(caller->IsInvoking("third"));
  StepSeconds(0.15f);
  EXPECT_EQ(caller->calls, (std::vector<std::string>{"first", "third"}));
}

TEST_F(InvokeLaterTest, ACallMayRescheduleItsOwnName) {
  int runs = 0;
  // The function refers to itself by reference, so it has to stay alive until the last run; here
  // it is a local of the test, which does the stepping too.
  std::function<void()> tick = [&] {
    ++runs;
    if (runs < 3) caller->InvokeLater("tick", 0.1f, tick);
  };
  caller->InvokeLater("tick", 0.1f, tick);
  StepSeconds(0.15f);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(caller->IsInvoking("tick")) << "the new call counts, the running one does not";
  StepSeconds(1.0f);
  EXPECT_EQ(runs, 3);
  EXPECT_FALSE(caller->IsInvoking("tick"));
}

}  // namespace
