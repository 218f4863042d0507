/*
 * Checks a two-state switch and a component that reports its object's life cycle, by recording
 * callback names in call order. A toggle runs `onToggle` first and then the callback for the side
 * it lands on, so what `onToggle` does can still change the outcome of a flip.
 */
#include "game/toolkit/ToggleEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/toolkit/ObjectEvents.h"
#include "support/TestWorld.h"

using BRIXTOOLS::Gameplay::EventSystem::ToggleEvent;

namespace {

class ToggleEventTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    toggle = &Create("switch").AddComponent<ToggleEvent>();
    toggle->onToggle.Add([this] { calls.push_back("toggle"); });
    toggle->onToggleOn.Add([this] { calls.push_back("on"); });
    toggle->onToggleOff.Add([this] { calls.push_back("off"); });
  }
  ToggleEvent* toggle = nullptr;
  std::vector<std::string> calls;
};

TEST_F(ToggleEventTest, FlipsAndRunsTheSideItLandsOn) {
  toggle->Toggle();
  toggle->Toggle();
  EXPECT_EQ(calls, (std::vector<std::string>{"toggle", "on", "toggle", "off"}));
  EXPECT_FALSE(toggle->isOn);
}

TEST_F(ToggleEventTest, SettingOnWhileOnStillRunsTheCallbacks) {
  // Writing the field directly runs no callbacks, so the recorded calls come from Toggle(true)
  // alone.
  toggle->isOn = true;
  toggle->Toggle(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"toggle", "on"}));
}

TEST_F(ToggleEventTest, TheFlipFollowsTheSwitchAsOnToggleLeftItButASetFollowsTheArgument) {
  // The flip turns the switch on, this callback turns it off again, and the side is read
  // afterwards, giving "off". Toggle(true) goes by its argument and still reports "on".
  toggle->onToggle.Add([this] { toggle->isOn = false; });
  toggle->Toggle();
  EXPECT_EQ(calls.back(), "off");
  toggle->Toggle(true);
  EXPECT_EQ(calls.back(), "on");
}

TEST_F(ToggleEventTest, OnceOnlyTheFirstToggleActs) {
  toggle->triggerOnce = true;
  toggle->Toggle();
  toggle->Toggle();
  // Setting a side explicitly is blocked as well, so the switch stays on.
  toggle->Toggle(false);
  EXPECT_EQ(calls, (std::vector<std::string>{"toggle", "on"}));
  EXPECT_TRUE(toggle->isOn);
  EXPECT_TRUE(toggle->hasTriggered);
}

class ObjectEventsTest : public TestWorld {
 protected:
  std::vector<std::string> calls;  // outlives the scene: its teardown disables the object
};

TEST_F(ObjectEventsTest, RunsOnCreationAndOnEachEnableAndDisable) {
  engine::SceneObject& o = Create("thing");
  // The callbacks must be bound before the object first becomes active, or "awake" and the first
  // "enable" would be missed.
  o.SetActive(false);
  auto& events = o.AddComponent<ObjectEvents>();
  events.onAwakeEvent.Add([this] { calls.push_back("awake"); });
  events.onEnableEvent.Add([this] { calls.push_back("enable"); });
  events.onDisableEvent.Add([this] { calls.push_back("disable"); });
  o.SetActive(true);
  o.SetActive(false);
  o.SetActive(true);
  // "awake" appears once although the object is activated twice.
  EXPECT_EQ(calls, (std::vector<std::string>{"awake", "enable", "disable", "enable"}));
}

}  // namespace
