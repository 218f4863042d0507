#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

std::vector<std::string> gCalls;

struct Recorder : Component {
  explicit Recorder(std::string n) : name(std::move(n)) {}
  std::string name;
  void OnCreated() override { gCalls.push_back(name + ":created"); }
  void OnEnabled() override { gCalls.push_back(name + ":enabled"); }
  void OnStarted() override { gCalls.push_back(name + ":started"); }
  void OnFrame() override { gCalls.push_back(name + ":frame"); }
  void OnDisabled() override { gCalls.push_back(name + ":disabled"); }
  void OnDestroyed() override { gCalls.push_back(name + ":destroyed"); }
};

class LifecycleTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    gCalls.clear();
  }
};

TEST_F(LifecycleTest, AddedToRunningObjectRunsCreatedEnabledThenStartsBeforeFirstFrame) {
  SceneObject& o = Create("a");
  o.AddComponent<Recorder>("a");
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a:created", "a:enabled"}));
  Step();
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a:created", "a:enabled", "a:started", "a:frame"}));
}

TEST_F(LifecycleTest, DestroyDisablesAtOnceAndRemovesAtEndOfFrame) {
  SceneObject& parent = Create("p");
  parent.AddComponent<Recorder>("p");
  SceneObject& child = parent.CreateChild("c");
  child.AddComponent<Recorder>("c");
  Step();
  gCalls.clear();
  Ref<SceneObject> ref(&parent);
  world().Destroy(parent);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"p:disabled", "c:disabled"}));
  EXPECT_TRUE(ref);
  world().FlushDestroyed();
  EXPECT_EQ(gCalls, (std::vector<std::string>{"p:disabled", "c:disabled", "c:destroyed", "p:destroyed"}));
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, RoutineOnGameTimeStandsStillAtTimeScaleZeroWhileRealTimeRuns) {
  struct Waiter : Component {
    int game = 0, real = 0;
    Routine G() { co_await WaitSeconds{0.5f}; ++game; }
    Routine R() { co_await WaitRealSeconds{0.5f}; ++real; }
  };
  auto& w = Create("w").AddComponent<Waiter>();
  w.StartRoutine(w.G());
  w.StartRoutine(w.R());
  Time::SetTimeScale(0.0f);
  StepSeconds(1.0f);
  EXPECT_EQ(w.game, 0);
  EXPECT_EQ(w.real, 1);
  Time::SetTimeScale(1.0f);
  StepSeconds(0.6f);
  EXPECT_EQ(w.game, 1);
}

}  // namespace
