/*
 * Checks how listeners join and leave an event and in what order a raise reaches them. Each
 * listener appends its name to a shared list, so the order and number of calls can be compared
 * directly. Enabling a listener registers it; disabling or destroying it takes it out again.
 */
#include "game/toolkit/BrixEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"

using BRIXTOOLS::Gameplay::EventSystem::BrixEvent;
using BRIXTOOLS::Gameplay::EventSystem::BrixEventListener;

namespace {

class BrixEventTest : public TestWorld {
 protected:
  // The event is assigned while the object is inactive, because the listener registers with it
  // when the object is switched on.
  BrixEventListener& Listener(const std::string& name) {
    engine::SceneObject& o = Create(name);
    o.SetActive(false);  // enabled once wired, as a scene's objects are
    auto& l = o.AddComponent<BrixEventListener>();
    l.brixEvent = &event;
    l.response.Add([this, name] { calls.push_back(name); });
    o.SetActive(true);
    return l;
  }
  BrixEvent event;
  std::vector<std::string> calls;
};

TEST_F(BrixEventTest, RaisingRunsEveryEnabledListenerFromTheLastRegistered) {
  Listener("a");
  Listener("b");
  auto& c = Listener("c");
  ASSERT_EQ(event.listeners.size(), 3u);
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"c", "b", "a"}));

  c.SetEnabled(false);
  calls.clear();
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"b", "a"}));
}

TEST_F(BrixEventTest, AListenerThatDisablesItselfInItsResponseSkipsNoOtherAndRunsNoneTwice) {
  Listener("a");
  auto& b = Listener("b");
  Listener("c");
  // Going from the last entry to the first makes this removal harmless: taking b out of a, b, c
  // shifts only c, which has already run, and a keeps index 0.
  b.response.Add([&b] { b.SetEnabled(false); });  // leaves the event mid-raise
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"c", "b", "a"}));
  EXPECT_EQ(event.listeners.size(), 2u);
}

TEST_F(BrixEventTest, RegisteringTwiceKeepsOneEntryAndDeregisteringAnAbsentOneDoesNothing) {
  auto& a = Listener("a");
  // Listener has already registered it on activation, so this is the second time.
  event.Register(a);
  EXPECT_EQ(event.listeners.size(), 1u);
  BrixEventListener& stranger = Create("stranger").AddComponent<BrixEventListener>();
  event.Deregister(stranger);
  EXPECT_EQ(event.listeners.size(), 1u);
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST_F(BrixEventTest, ADestroyedListenerLeavesTheEvent) {
  auto& a = Listener("a");
  Listener("b");
  engine::Destroy(a.sceneObject());
  Step();
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
  EXPECT_EQ(event.listeners.size(), 1u);
}

}  // namespace
