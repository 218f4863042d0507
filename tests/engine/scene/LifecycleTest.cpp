/*
 * Pins down when component hooks run and in what order, from creation to teardown. Recorder
 * components append each hook they receive to one shared list, and a test steps the world, takes
 * the list and compares it with the exact expected sequence. Taking empties the list, so each
 * expectation covers only what happened since the previous one. Other tests look at the state
 * around the hooks: weak references, templates, component queries and reparenting. The last group
 * attaches things while an object or scene is being torn down and checks that they never run.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

using Calls = std::vector<std::string>;
// Shared by the recording components of all objects, so that the order between objects shows as
// well as the order within one.
Calls gCalls;

// Writes every hook it receives into gCalls as "name:hook".
struct Recorder : Component {
  explicit Recorder(std::string n) : name(std::move(n)) {}
  std::string name;
  std::function<void(Recorder&)> onFrame;  // extra work for a test, run inside OnFrame
  void OnCreated() override { gCalls.push_back(name + ":created"); }
  void OnEnabled() override { gCalls.push_back(name + ":enabled"); }
  void OnStarted() override { gCalls.push_back(name + ":started"); }
  void OnFrame() override {
    // Logged before the extra work, so whatever onFrame causes appears after this entry, as with
    // \"k:frame\" followed by \"v:disabled\" in the destruction test.
    gCalls.push_back(name + ":frame");
    if (onFrame) onFrame(*this);
  }
  void OnLateFrame() override { gCalls.push_back(name + ":late"); }
  void OnDisabled() override { gCalls.push_back(name + ":disabled"); }
  void OnDestroyed() override { gCalls.push_back(name + ":destroyed"); }
};

class LifecycleTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    // The list is global and outlives a test, so hooks recorded after the previous test's last
    // Take would otherwise turn up in this one.
    gCalls.clear();
  }
  // Hands over the calls and leaves the list empty in one step. A bare Take() whose result is
  // dropped serves to discard the setup's calls.
  Calls Take() { return std::exchange(gCalls, {}); }
};

// Created and enabled run inside AddComponent itself, before it returns, while started waits for
// the next step and comes just ahead of the first frame call.
TEST_F(LifecycleTest, AddedToRunningObjectRunsCreatedEnabledThenStartsBeforeFirstFrame) {
  SceneObject& o = Create("a");
  o.AddComponent<Recorder>("a");
  EXPECT_EQ(Take(), (Calls{"a:created", "a:enabled"}));
  Step();
  EXPECT_EQ(Take(), (Calls{"a:started", "a:frame", "a:late"}));
  Step();
  EXPECT_EQ(Take(), (Calls{"a:frame", "a:late"}));
}

// Adding to an inactive object stores the component without calling anything, and the two steps
// show that passing frames do not change that. The first activation then makes up for the missed
// created call.
TEST_F(LifecycleTest, ComponentOnInactiveObjectIsCreatedOnFirstActivationOnly) {
  SceneObject& o = Create("a");
  o.SetActive(false);
  o.AddComponent<Recorder>("a");
  Step(2);
  EXPECT_TRUE(Take().empty());

  o.SetActive(true);
  EXPECT_EQ(Take(), (Calls{"a:created", "a:enabled"}));
  Step();
  EXPECT_EQ(Take(), (Calls{"a:started", "a:frame", "a:late"}));

  // A second round of deactivation and activation neither creates nor starts again.
  o.SetActive(false);
  Step();
  o.SetActive(true);
  Step();
  EXPECT_EQ(Take(), (Calls{"a:disabled", "a:enabled", "a:frame", "a:late"}));
}

// Both directions walk from the parent down. Only the parent's own switch changes: the child still
// reports activeSelf, but is inactive in the hierarchy because of the object above it.
TEST_F(LifecycleTest, DeactivatingParentDisablesParentThenChildrenAndReactivationEnablesInSameOrder) {
  SceneObject& p = Create("p");
  p.AddComponent<Recorder>("p");
  SceneObject& c = p.CreateChild("c");
  c.AddComponent<Recorder>("c");
  SceneObject& g = c.CreateChild("g");
  g.AddComponent<Recorder>("g");
  Step();
  Take();

  p.SetActive(false);
  EXPECT_EQ(Take(), (Calls{"p:disabled", "c:disabled", "g:disabled"}));
  EXPECT_TRUE(c.activeSelf());
  EXPECT_FALSE(c.activeInHierarchy());
  Step();
  EXPECT_TRUE(Take().empty()) << "no per-frame calls while inactive";

  p.SetActive(true);
  EXPECT_EQ(Take(), (Calls{"p:enabled", "c:enabled", "g:enabled"}));
}

// The component is added while its object is already inactive through the parent, so it has not
// even been created when the parent returns. Its created call comes only once both switches are
// on.
TEST_F(LifecycleTest, ChildDeactivatedOnItsOwnStaysOffWhenParentComesBack) {
  SceneObject& p = Create("p");
  p.SetActive(false);
  SceneObject& c = p.CreateChild("c");
  c.AddComponent<Recorder>("c");
  c.SetActive(false);
  p.SetActive(true);
  EXPECT_TRUE(Take().empty()) << "the child's own switch is still off";
  c.SetActive(true);
  EXPECT_EQ(Take(), (Calls{"c:created", "c:enabled"}));
}

TEST_F(LifecycleTest, SetEnabledSwitchesOneComponentWithoutRestarting) {
  SceneObject& o = Create("a");
  auto& a = o.AddComponent<Recorder>("a");
  o.AddComponent<Recorder>("b");
  Step();
  Take();

  a.SetEnabled(false);
  Step();
  // No \"a:frame\" here, while b on the same object is untouched: the switch belongs to the
  // component and not to the object.
  EXPECT_EQ(Take(), (Calls{"a:disabled", "b:frame", "b:late"}));
  a.SetEnabled(false);  // already off: nothing
  a.SetEnabled(true);
  Step();
  // The frame pass runs over all components before the late pass begins, and a takes its old place
  // ahead of b after having been off.
  EXPECT_EQ(Take(), (Calls{"a:enabled", "a:frame", "b:frame", "a:late", "b:late"}));
}

// Created follows the object's activation, whereas enabled and started also need the component's
// own switch. A component can therefore be created and stay unstarted for as long as it is off.
TEST_F(LifecycleTest, ComponentDisabledBeforeItsFirstFrameStartsOnlyWhenEnabled) {
  SceneObject& o = Create("a");
  o.SetActive(false);
  auto& a = o.AddComponent<Recorder>("a");
  a.SetEnabled(false);
  o.SetActive(true);
  EXPECT_EQ(Take(), (Calls{"a:created"})) << "created even though disabled";
  Step(2);
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(a.hasStarted());

  // Each flip calls its hook at once, so three flips give three entries. Starting waits for the
  // step and happens once, however often the switch moved before it.
  a.SetEnabled(true);
  a.SetEnabled(false);
  a.SetEnabled(true);
  Step();
  EXPECT_EQ(Take(), (Calls{"a:enabled", "a:disabled", "a:enabled", "a:started", "a:frame", "a:late"}));
}

TEST_F(LifecycleTest, SetEnabledOnInactiveObjectWaitsForActivation) {
  SceneObject& o = Create("a");
  auto& a = o.AddComponent<Recorder>("a");
  Step();
  o.SetActive(false);
  Take();
  // With the object inactive the flips change only the stored flag and call nothing. The flag ends
  // up on, so activation gives a single enabled call.
  a.SetEnabled(false);
  a.SetEnabled(true);
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(a.isActiveAndEnabled());
  o.SetActive(true);
  EXPECT_EQ(Take(), (Calls{"a:enabled"}));
}

// The new component joins while the frame pass is under way. Its created and enabled calls fall in
// the discarded first step, and the second step starts it before any frame call, after which it
// runs behind a.
TEST_F(LifecycleTest, ComponentAddedDuringFrameStartsNextFrameNotInTheRunningPass) {
  SceneObject& o = Create("a");
  auto& a = o.AddComponent<Recorder>("a");
  bool added = false;
  a.onFrame = [&](Recorder& self) {
    // Without this guard, every further frame would add another component.
    if (added) return;
    added = true;
    self.sceneObject().AddComponent<Recorder>("late");
  };
  Step();
  Take();  // a's first frame
  EXPECT_TRUE(added);
  Step();
  EXPECT_EQ(Take(), (Calls{"late:started", "a:frame", "late:frame", "a:late", "late:late"}));
}

// The order is that of adding the components, not of making the objects: \"s\" sits on the second
// object but was added first, so it leads in each pass.
TEST_F(LifecycleTest, PerFrameCallsFollowCreationOrderAcrossObjects) {
  SceneObject& first = Create("first");
  SceneObject& second = Create("second");
  second.AddComponent<Recorder>("s");
  first.AddComponent<Recorder>("f");
  Step();
  EXPECT_EQ(Take(), (Calls{"s:created", "s:enabled", "f:created", "f:enabled", "s:started", "f:started",
                           "s:frame", "f:frame", "s:late", "f:late"}));
}

// Classes that take the per-frame hooks in other ways: through a base class, privately, only some.
struct LateOnly : Component {
  void OnLateFrame() override { gCalls.push_back("late-only:late"); }
};
// Declares no hooks itself: those it inherits from Recorder must be found all the same.
struct FromBase : Recorder {
  FromBase() : Recorder("base") {}
};
// The overrides are private here, but a virtual call through the base class still reaches them,
// because access is checked against the type used for the call.
class Private : public Component {
  void OnFrame() override { gCalls.push_back("private:frame"); }
  void OnFixedStep() override { gCalls.push_back("private:fixed"); }
};
// Overrides nothing, and so checks that a component without hooks does not disturb the passes
// around it.
struct Silent : Component {};

TEST_F(LifecycleTest, EachHookReachesEveryClassThatTakesItInCreationOrder) {
  SceneObject& o = Create("o");
  o.AddComponent<LateOnly>();
  o.AddComponent<Silent>();
  o.AddComponent<FromBase>();
  o.AddComponent<Private>();
  o.AddComponent<Recorder>("last");
  Step();  // started; the fixed steps of a frame come before the starts
  Take();
  Step();
  Calls calls = Take();
  Calls fixed, rest;
  // The number of fixed steps in a frame is not assumed, so these entries are set apart. The rest
  // can then be compared exactly.
  for (auto& c : calls) (c == "private:fixed" ? fixed : rest).push_back(c);
  EXPECT_FALSE(fixed.empty());  // the fixed step ran at least once
  EXPECT_EQ(rest, (Calls{"base:frame", "private:frame", "last:frame", "late-only:late", "base:late", "last:late"}));
}

// --- destruction ---

TEST_F(LifecycleTest, DestroyDisablesAtOnceAndRemovesAtEndOfFrame) {
  SceneObject& parent = Create("p");
  parent.AddComponent<Recorder>("p");
  SceneObject& child = parent.CreateChild("c");
  child.AddComponent<Recorder>("c");
  Step();
  Take();
  Ref<SceneObject> ref(&parent);
  // References to the parent object and to a component on its child, to show that the whole tree
  // stays alive until the flush and goes with it.
  Ref<Recorder> childComponent(child.GetComponent<Recorder>());
  world().Destroy(parent);
  EXPECT_EQ(Take(), (Calls{"p:disabled", "c:disabled"}));
  EXPECT_TRUE(ref) << "still there until the end of the frame";
  EXPECT_TRUE(childComponent);
  world().FlushDestroyed();
  // Destruction runs from the child up, the reverse of disabling, so a parent's destroyed hook
  // comes after those of its children.
  EXPECT_EQ(Take(), (Calls{"c:destroyed", "p:destroyed"}));
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childComponent);
  EXPECT_EQ(ref, nullptr);
}

TEST_F(LifecycleTest, DestroyInFrameStopsLaterCallsThisFrameAndRefReadsNullAfterTheFrame) {
  SceneObject& victim = Create("victim");
  SceneObject& killer = Create("killer");
  // Added before the victim's component, which puts \"k\" first in the frame pass even though the
  // victim object was created earlier.
  auto& k = killer.AddComponent<Recorder>("k");
  victim.AddComponent<Recorder>("v");
  Ref<SceneObject> ref(victim);
  bool seenDuringFrame = false;
  Step();
  Take();
  k.onFrame = [&](Recorder&) {
    // The reference is still valid because only one step follows. It reads null after that frame's
    // flush, so a second step would dereference nothing.
    World::Current().Destroy(*ref);
    seenDuringFrame = bool(ref);
  };
  Step();
  EXPECT_TRUE(seenDuringFrame);
  EXPECT_FALSE(ref);
  // The victim was made after the killer, so its per-frame call came second and never happened.
  EXPECT_EQ(Take(), (Calls{"k:frame", "v:disabled", "k:late", "v:destroyed"}));
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObject) {
  SceneObject& o = Create("o");
  auto& a = o.AddComponent<Recorder>("a");
  o.AddComponent<Recorder>("b");
  Step();
  Take();
  Ref<Recorder> ra(a);
  world().Destroy(a);
  EXPECT_EQ(Take(), (Calls{"a:disabled"}));
  // The lookup already skips a and finds b, although a exists until the end of the next step and
  // its reference still holds.
  EXPECT_EQ(o.GetComponent<Recorder>()->name, "b") << "a component being destroyed is not found";
  EXPECT_TRUE(ra);
  Step();
  EXPECT_FALSE(ra);
  EXPECT_EQ(o.componentCount(), 1u);
  EXPECT_EQ(Take(), (Calls{"b:frame", "b:late", "a:destroyed"}));
}

// The component was never created, since its object was never active, so there is no disabled or
// destroyed call to pair with it.
TEST_F(LifecycleTest, DestroyingNeverActiveObjectRunsNoHooks) {
  SceneObject& o = Create("o");
  o.SetActive(false);
  o.AddComponent<Recorder>("a");
  Ref<SceneObject> ref(o);
  world().Destroy(o);
  world().Destroy(o);  // twice is harmless
  Step();
  EXPECT_FALSE(ref);
  EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, DestroyedHookMayDestroyMoreAndTheFlushFinishesThem) {
  // Destroying a makes its hook destroy b in the middle of the flush. One step must finish both,
  // so the flush has to take in objects queued while it runs. The chain ends at b, whose next is
  // null.
  struct Chain : Component {
    Ref<SceneObject> next;
    void OnDestroyed() override {
      gCalls.push_back(sceneObject().name() + ":destroyed");
      if (next) World::Current().Destroy(*next);
    }
  };
  SceneObject& a = Create("a");
  SceneObject& b = Create("b");
  a.AddComponent<Chain>().next = &b;
  b.AddComponent<Chain>();
  Ref<SceneObject> rb(b);
  world().Destroy(a);
  Step();
  EXPECT_FALSE(rb);
  EXPECT_EQ(Take(), (Calls{"a:destroyed", "b:destroyed"}));
}

TEST_F(LifecycleTest, ShutdownDisablesThenDestroysEverything) {
  SceneObject& o = Create("o");
  o.AddComponent<Recorder>("a");
  Step();
  Take();
  // Shuts down without a step in between: the disabled and destroyed calls must both come from the
  // shutdown itself.
  app().Shutdown();
  EXPECT_EQ(Take(), (Calls{"a:disabled", "a:destroyed"}));
}

// --- Ref ---

TEST_F(LifecycleTest, RefOfAReusedSlotStaysNull) {
  SceneObject& o = Create("o");
  Ref<SceneObject> old(o);
  world().Destroy(o);
  world().FlushDestroyed();
  // The registry reuses the freed slot; the old handle must not see the newcomer.
  SceneObject& fresh = Create("fresh");
  // Checked first so that the next line means something: with the same index in both handles, the
  // old one can read null only because the handle tells apart successive users of a slot.
  EXPECT_EQ(fresh.id().index, old.id().index);
  EXPECT_FALSE(old);
  EXPECT_TRUE(Ref<SceneObject>(fresh));
}

TEST_F(LifecycleTest, RefCastsToTheDerivedTypeOrNull) {
  SceneObject& o = Create("o");
  Ref<Component> c(&o.AddComponent<Recorder>("a"));
  // The reference is held by the base type, and the cast looks at the real type of the component:
  // Recorder is found, while the unrelated Other gives a null reference.
  EXPECT_TRUE(c.As<Recorder>());
  struct Other : Component {};
  EXPECT_FALSE(c.As<Other>());
}

// --- construction batches and templates ---

TEST_F(LifecycleTest, TemplateBuildsFreshTreesAndCreatesComponentsAfterTheWholeTreeExists) {
  // Added to the root before the wheel exists. If created ran inside AddComponent, as it does on a
  // running object, the lookup would fail and childThere would stay false.
  struct SeesChild : Component {
    bool childThere = false;
    void OnCreated() override { childThere = sceneObject().FindChild("wheel") != nullptr; }
  };
  Template cart{"cart", [](SceneObject& root) {
                  auto& s = root.AddComponent<SeesChild>();
                  (void)s;
                  root.CreateChild("wheel").AddComponent<Recorder>("wheel");
                  root.AddComponent<Recorder>("cart");
                }};
  SceneObject& a = world().Instantiate(cart);
  SceneObject& b = world().Instantiate(cart, Vec3(5, 0, 0), Quat(1, 0, 0, 0));
  EXPECT_NE(&a, &b);
  EXPECT_TRUE(a.GetComponent<SeesChild>()->childThere);
  EXPECT_EQ(b.position(), Vec3(5, 0, 0));
  EXPECT_EQ(a.position(), Vec3(0, 0, 0));
  // The wheel comes before the cart because its recorder was added first, even though it sits on
  // the child. The first copy is complete before the second begins.
  EXPECT_EQ(Take(), (Calls{"wheel:created", "wheel:enabled", "cart:created", "cart:enabled", "wheel:created",
                           "wheel:enabled", "cart:created", "cart:enabled"}));
  // Changing one copy leaves the other alone.
  a.FindChild("wheel")->SetName("spare");
  EXPECT_NE(b.FindChild("wheel"), nullptr);
}

// The built tree takes its active state from the holder, so the hooks that normally run at the end
// of Instantiate are put off until the holder is switched on.
TEST_F(LifecycleTest, TemplateUnderInactiveParentWaitsForActivation) {
  SceneObject& holder = Create("holder");
  holder.SetActive(false);
  Template t{"thing", [](SceneObject& root) { root.AddComponent<Recorder>("thing"); }};
  world().Instantiate(t, &holder);
  EXPECT_TRUE(Take().empty());
  holder.SetActive(true);
  EXPECT_EQ(Take(), (Calls{"thing:created", "thing:enabled"}));
}

// --- queries ---

struct Marker : Component {
  explicit Marker(int v) : value(v) {}
  int value;
};

// Keeps the order of the input, so the comparisons check the order of the results as well as their
// content.
std::vector<int> Values(const std::vector<Marker*>& ms) {
  std::vector<int> out;
  for (auto* m : ms) out.push_back(m->value);
  return out;
}

TEST_F(LifecycleTest, ChildQueriesWalkInHierarchyOrderAndSkipInactiveUnlessAsked) {
  SceneObject& root = Create("root");
  SceneObject& a = root.CreateChild("a");
  a.AddComponent<Marker>(1);
  SceneObject& a1 = a.CreateChild("a1");
  a1.AddComponent<Marker>(2);
  SceneObject& b = root.CreateChild("b");
  b.AddComponent<Marker>(3);
  // Switching off a hides marker 2 as well, since a1 lies below it. That leaves 3 as the only
  // active value of the three.
  a.SetActive(false);

  EXPECT_EQ(root.GetComponentInChildren<Marker>()->value, 3);
  EXPECT_EQ(root.GetComponentInChildren<Marker>(true)->value, 1);
  EXPECT_EQ(Values(root.GetComponentsInChildren<Marker>()), (std::vector<int>{3}));
  EXPECT_EQ(Values(root.GetComponentsInChildren<Marker>(true)), (std::vector<int>{1, 2, 3}));
  // The upward search begins at the object itself, so a1 finds its own 2 and not the 1 on its
  // parent. The root carries no marker and has nothing above it, so it gets null.
  EXPECT_EQ(a1.GetComponentInParent<Marker>()->value, 2);
  EXPECT_EQ(root.GetComponentInParent<Marker>(), nullptr);

  EXPECT_EQ(Values(world().FindAll<Marker>()), (std::vector<int>{3}));
  EXPECT_EQ(Values(world().FindAll<Marker>(true)), (std::vector<int>{1, 2, 3}));
  // With a inactive and this one disabled, no active marker is left. A search that includes
  // inactive ones still begins at 1.
  b.GetComponent<Marker>()->SetEnabled(false);
  EXPECT_EQ(world().FindFirst<Marker>(), nullptr) << "a disabled component is not active";
  EXPECT_EQ(world().FindFirst<Marker>(true)->value, 1);
}

TEST_F(LifecycleTest, SetParentUnderInactiveParentDisablesAndKeepsWorldPose) {
  SceneObject& off = Create("off");
  off.SetLocalPosition({10, 0, 0});
  off.SetActive(false);
  SceneObject& o = Create("o");
  o.SetLocalPosition({1, 2, 3});
  o.AddComponent<Recorder>("o");
  Take();
  o.SetParent(&off);
  EXPECT_EQ(Take(), (Calls{"o:disabled"}));
  EXPECT_NEAR(o.position().x, 1.0f, 1e-5f);
  // The world position is kept at x = 1, so under a parent at x = 10 the local position becomes 1
  // - 10 = -9.
  EXPECT_NEAR(o.localPosition().x, -9.0f, 1e-5f);
  o.SetParent(&o);  // refused: an object cannot be its own parent
  EXPECT_EQ(o.parent(), &off);
}

}  // namespace

TEST_F(LifecycleTest, ComponentAddedByADestroyedHookGoesWithItsObject) {
  struct Spawner : Component {
    // Runs during the flush, when the object is already on its way out, so the new component must
    // be dropped along with it.
    void OnDestroyed() override { sceneObject().AddComponent<Recorder>("late"); }
  };
  SceneObject& o = Create("o");
  o.AddComponent<Spawner>();
  Step();
  const std::size_t before = world().liveComponentCount();
  Ref<SceneObject> ref(o);
  world().Destroy(o);
  Step(2);  // a per-frame pass after the flush must not reach the dropped component
  EXPECT_FALSE(ref);
  // Only the spawner may be missing from the count. Had the late component been left behind, it
  // would replace the spawner in the total and the count would equal before.
  EXPECT_EQ(world().liveComponentCount(), before - 1);
  EXPECT_TRUE(Take().empty()) << "the late component never ran";
}

// Whatever a hook attaches while its object is torn down (a child, a component on a child, a
// whole template) never runs and goes with the object: a later pass must not reach it.
struct TeardownCase {
  const char* name;
  // Called with the object being torn down, and free to attach to it or to its existing child.
  std::function<void(SceneObject&)> attach;
  bool inDisabledHook;
};
void PrintTo(const TeardownCase& c, std::ostream* out) { *out << c.name; }

// Builds on LifecycleTest for its cleared call list, so an empty Take() at the end means that
// nothing attached was ever called.
class TeardownAttachTest : public LifecycleTest, public ::testing::WithParamInterface<TeardownCase> {};

TEST_P(TeardownAttachTest, WhatAHookAttachesDuringTeardownNeverRunsAndGoesWithTheObject) {
  struct Spawner : Component {
    std::function<void(SceneObject&)> attach;
    bool inDisabled = false;
    void OnDisabled() override {
      // Disabled hooks also run when something is merely switched off, so the check limits the
      // attaching to a real teardown.
      if (inDisabled && sceneObject().isBeingDestroyed()) attach(sceneObject());
    }
    void OnDestroyed() override {
      // The opposite condition to the one above, so each case attaches from just one of the two
      // hooks.
      if (!inDisabled) attach(sceneObject());
    }
  };
  SceneObject& o = Create("o");
  // Gives the case that attaches to an existing child something to find at child(0). It has no
  // component, so it does not affect the counts.
  o.CreateChild("kid");
  auto& spawner = o.AddComponent<Spawner>();
  // Can be set after AddComponent because neither hook that reads it runs before Destroy.
  spawner.attach = GetParam().attach;
  spawner.inDisabled = GetParam().inDisabledHook;
  Step();
  const std::size_t before = world().liveComponentCount();
  Ref<SceneObject> ref(o);
  world().Destroy(o);
  Step(3);  // per-frame and fixed-step passes after the flush
  EXPECT_FALSE(ref);
  EXPECT_EQ(world().liveComponentCount(), before - 1);
  EXPECT_TRUE(Take().empty()) << "nothing attached during teardown ran";
}

INSTANTIATE_TEST_SUITE_P(
    Lifecycle, TeardownAttachTest,
    ::testing::Values(
        TeardownCase{"ChildInDestroyedHook",
                     [](SceneObject& o) { o.CreateChild("late").AddComponent<Recorder>("late"); }, false},
        TeardownCase{"ChildInDisabledHook",
                     [](SceneObject& o) { o.CreateChild("late").AddComponent<Recorder>("late"); }, true},
        TeardownCase{"GrandchildInDestroyedHook",
                     [](SceneObject& o) {
                       o.CreateChild("late").CreateChild("later").AddComponent<Recorder>("later");
                     },
                     false},
        TeardownCase{"TemplateInDestroyedHook",
                     [](SceneObject& o) {
                       // Puts a recorder on the template's root and another on its child, so both
                       // levels of a tree built during the teardown must stay silent.
                       Template t{"late", [](SceneObject& r) {
                                    r.AddComponent<Recorder>("late");
                                    r.CreateChild("kid").AddComponent<Recorder>("kid");
                                  }};
                       World::Current().Instantiate(t, &o);
                     },
                     false},
        TeardownCase{"ComponentOnAnExistingChildInDisabledHook",
                     [](SceneObject& o) { o.child(0).AddComponent<Recorder>("late"); },
                     true}),
    [](const ::testing::TestParamInfo<TeardownCase>& info) { return std::string(info.param.name); });

TEST_F(LifecycleTest, AnObjectMadeInAnUnloadingSceneByATeardownHookNeverRuns) {
  struct Maker : Component {
    // Names no scene for the new object, which is why the test makes the doomed scene the active
    // one before unloading it.
    void OnDestroyed() override { World::Current().CreateObject("late").AddComponent<Recorder>("late"); }
  };
  world().scenes().Register({40, "Doomed", [](Scene& s) { s.CreateObject("maker").AddComponent<Maker>(); }});
  // Loaded additively, so the scene that was there before remains when this one is unloaded.
  world().scenes().LoadNow(40, LoadMode::Additive);
  Scene* doomed = world().scenes().FindLoaded("Doomed");
  ASSERT_NE(doomed, nullptr);
  world().scenes().SetActiveScene(*doomed);
  world().scenes().Unload(*doomed);
  Step(3);
  EXPECT_EQ(world().scenes().FindLoaded("Doomed"), nullptr);
  EXPECT_TRUE(Take().empty());
}
