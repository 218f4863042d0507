/*
 * Checks the order in which CallbackList calls its entries, and what happens when the list or a
 * bound target changes during an invoke. Callbacks write to a local log or counter that is
 * compared afterwards. Entries bound to a Ref depend on their target's life: once it is gone they
 * are skipped and later dropped from the list.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/Math.h"
#include "engine/events/CallbackList.h"
#include "engine/scene/World.h"
#include "support/TestWorld.h"
#include "support/CaseNames.h"

using namespace engine;

namespace {

using Calls = std::vector<std::string>;

TEST(CallbackListTest, CallsInTheOrderAddedWithTheValue) {
  CallbackList<int> e;
  Calls calls;
  e.Add([&](int v) { calls.push_back("a" + std::to_string(v)); });
  e.Add([&](int v) { calls.push_back("b" + std::to_string(v)); });
  e.Invoke(7);
  e(8);
  EXPECT_EQ(calls, (Calls{"a7", "b7", "a8", "b8"}));
}

TEST(CallbackListTest, RemoveByTokenOnlyOnce) {
  CallbackList<> e;
  int a = 0, b = 0;
  CallbackToken ta = e.Add([&] { ++a; });
  e.Add([&] { ++b; });
  EXPECT_TRUE(e.Remove(ta));
  EXPECT_FALSE(e.Remove(ta));
  // A number this list never handed out is refused without disturbing the entries.
  EXPECT_FALSE(e.Remove(12345));
  e.Invoke();
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(e.size(), 1u);
}

// Changes made by a callback while the list runs, and what the rest of that invoke sees.
struct ChangeCase {
  // Picks the change the callbacks make, and also serves as the case's name.
  const char* what;
  Calls firstInvoke;
  Calls secondInvoke;
};
void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.what; }

class CallbackListChangeTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(CallbackListChangeTest, ChangeDuringInvoke) {
  const ChangeCase& c = GetParam();
  std::string what = c.what;
  CallbackList<> e;
  Calls calls;
  // Captured by reference, because a callback needs the token while it runs: tc gets its value
  // only after the second callback has been added.
  CallbackToken ta = 0, tb = 0, tc = 0;
  ta = e.Add([&] {
    calls.push_back("a");
    if (what == "remove self") e.Remove(ta);
  });
  tb = e.Add([&] {
    calls.push_back("b");
    // The checks below still read captured variables, so the list must keep a running callback
    // alive even after it removes itself or clears the list.
    if (what == "remove self") e.Remove(tb);
    if (what == "remove later") e.Remove(tc);
    if (what == "remove earlier") e.Remove(ta);
    if (what == "add") e.Add([&] { calls.push_back("new"); });
    if (what == "clear") e.Clear();
    // The size check stops the recursion. The first "b" makes two calls and starts a nested
    // invoke; the nested "b" makes four and does not. The nested run then reaches "c" before the
    // outer one, giving a, b, a, b, c, c.
    if (what == "invoke again" && calls.size() < 3) e.Invoke();
  });
  tc = e.Add([&] { calls.push_back("c"); });
  e.Invoke();
  EXPECT_EQ(calls, c.firstInvoke) << what;
  calls.clear();
  // The callbacks hold this string by reference, so emptying it turns their changes off.
  if (what == "add" || what == "invoke again") what.clear();  // change only once
  e.Invoke();
  EXPECT_EQ(calls, c.secondInvoke) << what;
}

// Removal counts at once, so a later entry removed by "b" is not called in that same invoke. An
// added entry waits for the next one.
INSTANTIATE_TEST_SUITE_P(
    Changes, CallbackListChangeTest,
    ::testing::Values(ChangeCase{"remove self", {"a", "b", "c"}, {"c"}},
                      ChangeCase{"remove later", {"a", "b"}, {"a", "b"}},
                      ChangeCase{"remove earlier", {"a", "b", "c"}, {"b", "c"}},
                      ChangeCase{"add", {"a", "b", "c"}, {"a", "b", "c", "new"}},
                      ChangeCase{"clear", {"a", "b"}, {}},
                      ChangeCase{"invoke again", {"a", "b", "a", "b", "c", "c"}, {"a", "b", "c"}}),
    testing_support::NamedBy<&ChangeCase::what>{});

// A stand-in target: any Object will do for a Ref.
struct Target : DataAsset {
  int hits = 0;
  void Hit(int v) { hits += v; }
};

TEST(CallbackListTest, RefBoundTargetIsSkippedAndDroppedOnceGone) {
  CallbackList<int> e;
  auto t = std::make_unique<Target>();
  int plain = 0;
  // The lambda holds a bare pointer, and only the Ref given beside it tells the list when to stop
  // calling.
  e.Add(Ref<Target>(t.get()), [&, raw = t.get()](int v) { raw->Hit(v); });
  e.Add(t.get(), &Target::Hit);
  e.Add([&](int) { ++plain; });
  e.Invoke(2);
  // Both bound entries reach the same target, so 2 + 2 = 4.
  EXPECT_EQ(t->hits, 4);
  t.reset();
  e.Invoke(2);  // would touch freed memory if the bound entries ran
  EXPECT_EQ(plain, 2);
  EXPECT_EQ(e.size(), 1u);
}

// The target is alive when the invoke starts and gone by its turn, so a check made once at the
// start would not be enough.
TEST(CallbackListTest, CallbackThatFreesALaterTargetMidInvokeSkipsIt) {
  CallbackList<> e;
  auto t = std::make_unique<Target>();
  Calls calls;
  e.Add([&] {
    calls.push_back("killer");
    t.reset();
  });
  e.Add(Ref<Target>(t.get()), [&, raw = t.get()] {
    calls.push_back("victim");
    raw->Hit(1);
  });
  e.Invoke();
  EXPECT_EQ(calls, (Calls{"killer"}));
}

class CallbackListSceneTest : public TestWorld {};

TEST_F(CallbackListSceneTest, ListenerThatDestroysItsOwnTargetIsSkippedAfterTheFlush) {
  struct Listener : Component {
    int heard = 0;
  };
  SceneObject& o = Create("listener");
  Listener& l = o.AddComponent<Listener>();
  CallbackList<> e;
  Ref<Listener> ref(l);
  e.Add(ref, [ref] {
    ++ref->heard;
    World::Current().Destroy(ref->sceneObject());
  });
  int after = 0;
  e.Add([&] { ++after; });
  e.Invoke();
  // Reading l here relies on Destroy leaving the component in place until the next Step; after
  // that only ref may be asked.
  EXPECT_EQ(l.heard, 1);
  EXPECT_EQ(after, 1) << "the rest of the list still runs";
  Step();
  EXPECT_FALSE(ref);
  e.Invoke();
  EXPECT_EQ(after, 2);
  EXPECT_EQ(e.size(), 1u);
}

TEST(CallbackListTest, TypedListsPassTheirValue) {
  CallbackList<const std::string&> s;
  CallbackList<Vec3> v;
  CallbackList<SceneObject*> o;
  std::string got;
  Vec3 gotV{};
  // Starts as a non-null marker that is never dereferenced, so a delivered null differs from no
  // call at all.
  SceneObject* gotO = reinterpret_cast<SceneObject*>(1);
  s.Add([&](const std::string& x) { got = x; });
  v.Add([&](Vec3 x) { gotV = x; });
  o.Add([&](SceneObject* x) { gotO = x; });
  s.Invoke("hay");
  v.Invoke({1, 2, 3});
  o.Invoke(nullptr);
  EXPECT_EQ(got, "hay");
  EXPECT_EQ(gotV, Vec3(1, 2, 3));
  EXPECT_EQ(gotO, nullptr);
}

}  // namespace
