/*
 * Exercises event channels with live listener components: a raise stores its value on the channel
 * and runs the callbacks of the listeners subscribed at that moment, and the strings gathered in
 * `heard` show who heard it and in what order. Subscription follows a listener's enabled state, so
 * the tests assign a channel first and then switch the listener off and on. The closing tests
 * repeat the pattern for bool, float, string and void channels, and for channels looked up by name
 * in an asset library.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetLibrary.h"
#include "engine/scene/World.h"
#include "game/toolkit/EventListeners.h"
#include "game/toolkit/StringSO.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace BRIXTOOLS::Events;
using BRIXTOOLS::Event::StringEventListener;

namespace {

class EventChannelTest : public TestWorld {
 protected:
  // A listener on its own object, bound to record what it hears.
  IntEventListener& Listen(IntEventChannelSO& ch, const std::string& who) {
    auto& l = Create(who).AddComponent<IntEventListener>();
    l.channel = &ch;
    // Joining happens on enabling, and the component already exists by now, so without this off
    // and on it would never subscribe to the channel assigned above.
    l.SetEnabled(false);  // authored order: channel first, then enabled
    l.SetEnabled(true);
    // `who` is captured by copy because the callback outlives this call. A raise of 7 heard by "a"
    // is recorded as "a7".
    l.onEventRaised.Add([this, who](int v) { heard.push_back(who + std::to_string(v)); });
    return l;
  }
  // Shared by the listeners made through Listen and filled in call order, so comparing the whole
  // vector checks the sequence as well as the content.
  std::vector<std::string> heard;
};

TEST_F(EventChannelTest, EveryEnabledListenerHearsInTheOrderEnabled) {
  IntEventChannelSO ch;
  IntEventListener& a = Listen(ch, "a");
  Listen(ch, "b");
  // Disabling takes a out of the list and enabling appends it at the back: a, b becomes b, then b,
  // a.
  a.SetEnabled(false);
  a.SetEnabled(true);  // a is now the later one
  ch.RaiseEvent(7);
  EXPECT_EQ(heard, (std::vector<std::string>{"b7", "a7"}));
  EXPECT_EQ(ch.value, 7);
}

TEST_F(EventChannelTest, RaiseWithoutListenersOnlyStoresTheValue) {
  IntEventChannelSO ch;
  ch.RaiseEvent(3);
  EXPECT_EQ(ch.value, 3);
  // With no argument the stored 3 is raised again, so the value stays as it was.
  ch.RaiseEvent();
  EXPECT_EQ(ch.value, 3);
}

TEST_F(EventChannelTest, DisabledListenerHearsNothingAndIsNotReplayedOnEnable) {
  IntEventChannelSO ch;
  IntEventListener& a = Listen(ch, "a");
  a.SetEnabled(false);
  ch.RaiseEvent(5);
  // The 5 raised in the meantime is stored on the channel but not delivered late; only the 6
  // raised after this reaches the listener.
  a.SetEnabled(true);
  EXPECT_TRUE(heard.empty());
  ch.RaiseEvent(6);
  EXPECT_EQ(heard, (std::vector<std::string>{"a6"}));
}

TEST_F(EventChannelTest, RaiseWithoutArgumentResendsTheLastValue) {
  IntEventChannelSO ch;
  Listen(ch, "a");
  ch.RaiseEvent(9);
  ch.RaiseEvent();
  EXPECT_EQ(heard, (std::vector<std::string>{"a9", "a9"}));
}

TEST_F(EventChannelTest, DeactivatedOrDestroyedListenerLeavesTheChannel) {
  IntEventChannelSO ch;
  IntEventListener& a = Listen(ch, "a");
  IntEventListener& b = Listen(ch, "b");
  a.sceneObject().SetActive(false);
  world().Destroy(b.sceneObject());
  // Raised before any frame has passed, so both the deactivated and the destroyed listener have to
  // be silent at once. That the subscriber list is empty is checked only after a Step.
  ch.RaiseEvent(1);
  EXPECT_TRUE(heard.empty());
  Step();
  EXPECT_TRUE(ch.onEventRaised.empty());
}

TEST_F(EventChannelTest, ListenerWithoutChannelDoesNothing) {
  auto& l = Create("l").AddComponent<IntEventListener>();
  l.SetEnabled(false);
  l.SetEnabled(true);
  l.sceneObject().SetActive(false);
  SUCCEED();
}

TEST_F(EventChannelTest, ChangingTheChannelWhileEnabledLeavesTheOneJoined) {
  IntEventChannelSO first, second;
  IntEventListener& a = Listen(first, "a");
  // The listener has to remember which channel it joined. Disabling must unsubscribe it from
  // `first` although the field already names `second`, and it joins `second` only when enabled
  // again.
  a.channel = &second;
  a.SetEnabled(false);
  first.RaiseEvent(1);
  EXPECT_TRUE(heard.empty()) << "still subscribed to the first channel after disabling";
  a.SetEnabled(true);
  second.RaiseEvent(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"a2"}));
}

TEST_F(EventChannelTest, ListenerThatDisablesALaterOneDuringARaiseStopsItHearingThatRaise) {
  IntEventChannelSO ch;
  IntEventListener& first = Listen(ch, "first");
  IntEventListener& later = Listen(ch, "later");
  // Runs in the middle of the raise, when `later` is still waiting for its turn. Calling a list of
  // subscribers fixed at the start, without checking again, would also record "later4".
  first.onEventRaised.Add([&](int) { later.SetEnabled(false); });
  ch.RaiseEvent(4);
  EXPECT_EQ(heard, (std::vector<std::string>{"first4"}));
}

TEST_F(EventChannelTest, OtherChannelKindsCarryTheirValue) {
  BoolEventChannelSO bools;
  FloatEventChannelSO floats;
  StringEventChannelSO strings;
  VoidEventChannelSO voids;
  auto& bl = Create("b").AddComponent<BoolEventListener>();
  auto& fl = Create("f").AddComponent<FloatEventListener>();
  auto& sl = Create("s").AddComponent<StringEventListener>();
  auto& vl = Create("v").AddComponent<VoidEventListener>();
  bl.channel = &bools;
  fl.channel = &floats;
  sl.channel = &strings;
  vl.channel = &voids;
  // The same off and on as in Listen, done through the base class because the four listeners have
  // different types.
  for (Component* c : std::vector<Component*>{&bl, &fl, &sl, &vl}) {
    c->SetEnabled(false);
    c->SetEnabled(true);
  }
  bool b = false;
  float f = 0;
  std::string s;
  int v = 0;
  bl.onEventRaised.Add([&](bool x) { b = x; });
  fl.onEventRaised.Add([&](float x) { f = x; });
  sl.onEventRaised.Add([&](const std::string& x) { s = x; });
  vl.onEventRaised.Add([&] { ++v; });
  bools.RaiseEvent(true);
  floats.RaiseEvent(2.5f);
  strings.RaiseEvent("gallop");
  voids.RaiseEvent();
  // The second void raise must not be counted, which is why `v` ends at 1 and not 2.
  vl.SetEnabled(false);
  voids.RaiseEvent();
  EXPECT_TRUE(b);
  EXPECT_FLOAT_EQ(f, 2.5f);
  EXPECT_EQ(s, "gallop");
  EXPECT_EQ(v, 1);
}

TEST_F(EventChannelTest, ChannelsAndStringSOLoadFromDataFiles) {
  AssetLibrary& lib = app().assets();
  lib.LoadText(R"({"assets": [{"type": "IntEventChannelSO", "name": "OnScore"},
                              {"type": "VoidEventChannelSO", "name": "OnStart"},
                              {"type": "StringSO", "name": "Greeting", "value": "Hello"}]})",
               "channels.json");
  ASSERT_NE(lib.Find<IntEventChannelSO>("OnScore"), nullptr);
  ASSERT_NE(lib.Find<VoidEventChannelSO>("OnStart"), nullptr);
  EXPECT_EQ(lib.Find<StringSO>("Greeting")->value, "Hello");
  // A listener in one scene and a raiser elsewhere meet through the shared asset.
  IntEventChannelSO& score = lib.Get<IntEventChannelSO>("OnScore");
  Listen(score, "ui");
  // Looked up by name a second time on purpose: both lookups must give the same object, or the
  // "ui" listener would hear nothing.
  lib.Get<IntEventChannelSO>("OnScore").RaiseEvent(12);
  EXPECT_EQ(heard, (std::vector<std::string>{"ui12"}));
}

}  // namespace
