/*
 * Checks that the world's component searches, which keep their answers between calls, always agree
 * with a fresh walk of the tree. Each parameterised case builds the same small tree, searches it
 * so that answers are kept, applies one change, and compares again at once and a frame later.
 * Walk() is the reference and goes through VisitObjects, not through the searches under test. Two
 * further tests pin the tree epoch to one step per move and repeat the searches over idle frames
 * and in a restarted world.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Markers are compared by address; the value takes no part in any check.
struct Marker : Component {
  explicit Marker(int v) : value(v) {}
  int value;
};

// What a walk of the whole world finds now: the kept answers must be these after any change.
std::vector<Marker*> Walk(const World& world, bool includeInactive) {
  std::vector<Marker*> out;
  world.VisitObjects(includeInactive, [&](const SceneObject& o) {
    // VisitObjects chooses by object, so a switched-off component on an active object has to be
    // left out here.
    for (Marker* m : o.GetComponents<Marker>())
      if (includeInactive || m->enabled()) out.push_back(m);
    return true;
  });
  return out;
}

// After a change some of these pointers may refer to destroyed objects, so only the change itself
// uses them.
struct Tree {
  SceneObject* root;
  SceneObject* a;  // root/a with marker 1, root/a/a1 with marker 2
  SceneObject* a1;
  SceneObject* b;  // root/b with marker 3
  SceneObject* other;  // a second root, with marker 4
};

struct Change {
  const char* name;
  // The step callback runs a frame in the middle of a change, for cases that need a flush between
  // or after their actions.
  std::function<void(World&, Tree&, std::function<void()> step)> apply;
};
void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

class SearchTest : public TestWorld {
 protected:
  void ExpectKeptAnswersAreTheWalks(const std::string& when) {
    // A change can alter one answer and leave the other alone: switching a component off removes
    // it from the active search but not from the one that includes inactive ones.
    for (bool inactive : {false, true}) {
      std::vector<Marker*> want = Walk(world(), inactive);
      EXPECT_EQ(world().FindAll<Marker>(inactive), want) << when << ", inactive " << inactive;
      EXPECT_EQ(world().FindFirst<Marker>(inactive), want.empty() ? nullptr : want.front())
          << when << ", inactive " << inactive;
    }
  }
};

class WorldSearchTest : public SearchTest, public ::testing::WithParamInterface<Change> {};

TEST_P(WorldSearchTest, KeptAnswersFollowTheChange) {
  Tree t;
  t.root = &Create("root");
  t.a = &t.root->CreateChild("a");
  t.a->AddComponent<Marker>(1);
  t.a1 = &t.a->CreateChild("a1");
  t.a1->AddComponent<Marker>(2);
  t.b = &t.root->CreateChild("b");
  t.b->AddComponent<Marker>(3);
  t.other = &Create("other");
  t.other->AddComponent<Marker>(4);
  Step();
  ExpectKeptAnswersAreTheWalks("before");
  // These copies may hold pointers to destroyed markers after the change, so they are only
  // compared, never dereferenced.
  std::vector<Marker*> before = world().FindAll<Marker>(true);
  std::vector<Marker*> beforeActive = world().FindAll<Marker>();

  GetParam().apply(world(), t, [this] { Step(); });
  ExpectKeptAnswersAreTheWalks("after");
  // Guards the case itself: a change that left both answers as they were would pass the comparison
  // above without testing anything.
  EXPECT_TRUE(world().FindAll<Marker>(true) != before || world().FindAll<Marker>() != beforeActive)
      << "the change is one a search sees";
  // Destruction asked for during the change is flushed by now, so the answers are checked on both
  // sides of the flush.
  Step();
  ExpectKeptAnswersAreTheWalks("a frame later");
}

// The names become part of the test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Changes, WorldSearchTest,
    ::testing::Values(
        Change{"ComponentAddedAtTheEnd", [](World&, Tree& t, auto) { t.other->AddComponent<Marker>(5); }},
        Change{"ComponentAddedFirstInOrder", [](World&, Tree& t, auto) { t.root->AddComponent<Marker>(0); }},
        Change{"ChildMadeWithAComponent",
               [](World&, Tree& t, auto) { t.b->CreateChild("b1").AddComponent<Marker>(6); }},
        Change{"ComponentSwitchedOff", [](World&, Tree& t, auto) { t.a->GetComponent<Marker>()->SetEnabled(false); }},
        Change{"ComponentSwitchedBackOn",
               [](World&, Tree& t, auto step) {
                 // Active markers go from 1, 2, 3, 4 to 2, 3, 4, which the search in the middle
                 // keeps, and then to 1, 2, 4. Without switching b off at the end, the answer
                 // would equal the first one and fail the check that the change is visible.
                 t.a->GetComponent<Marker>()->SetEnabled(false);
                 step();
                 (void)World::Current().FindAll<Marker>();
                 t.a->GetComponent<Marker>()->SetEnabled(true);
                 t.b->GetComponent<Marker>()->SetEnabled(false);
               }},
        Change{"ParentDeactivated", [](World&, Tree& t, auto) { t.a->SetActive(false); }},
        Change{"ObjectDestroyedBeforeTheFlush", [](World& w, Tree& t, auto) { w.Destroy(*t.a); }},
        Change{"ObjectDestroyedAndFlushed",
               [](World& w, Tree& t, auto step) {
                 w.Destroy(*t.b);
                 step();
               }},
        Change{"ComponentDestroyedBeforeTheFlush",
               [](World& w, Tree& t, auto) { w.Destroy(*t.a1->GetComponent<Marker>()); }},
        Change{"ComponentDestroyedAndFlushed",
               [](World& w, Tree& t, auto step) {
                 w.Destroy(*t.other->GetComponent<Marker>());
                 step();
               }},
        Change{"MovedEarlierInTheTree", [](World&, Tree& t, auto) { t.other->SetParent(t.a, false); }},
        Change{"MovedToTheEndOfItsParent", [](World&, Tree& t, auto) { t.a->SetParent(nullptr, false); }},
        Change{"KeptAcrossScenes", [](World& w, Tree& t, auto) { w.KeepAcrossScenes(*t.root); }},
        Change{"SceneAdded",
               [](World& w, Tree&, auto) { w.scenes().CreateScene("Extra").CreateObject("x").AddComponent<Marker>(7); }},
        Change{"SceneUnloaded", [](World& w, Tree& t, auto step) {
                 // The tree's objects go with their scene, so nothing in t may be used after the
                 // step.
                 w.scenes().Unload(*t.root->scene());
                 step();
               }}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

// A move is one change of the tree, whichever lists the object leaves and joins: the tree epoch
// moves once, so kept answers are worked out again once.
TEST_F(SearchTest, AMoveInTheTreeIsOneChange) {
  SceneObject& root = Create("root");
  SceneObject& other = Create("other");
  // Asked for first so that, should this call create the scene, its creation is not counted as
  // part of the move below.
  world().scenes().keepAliveScene();
  auto once = [](const char* what, const std::function<void()>& move) {
    std::uint64_t before = SceneObject::treeEpoch();
    move();
    // Leaving one list and joining another must not count twice, hence an exact step and not just
    // a difference.
    EXPECT_EQ(SceneObject::treeEpoch(), before + 1) << what;
  };
  once("root to child", [&] { other.SetParent(&root, false); });
  once("child to root", [&] { other.SetParent(nullptr, false); });
  once("kept across scenes", [&] { world().KeepAcrossScenes(other); });
}

// A search asked again in the same tree gives what it gave, also from another world made after
// the first one went (it may sit at the same address).
TEST_F(SearchTest, AnswerIsTheWalkFrameAfterFrame) {
  SceneObject& o = Create("o");
  o.AddComponent<Marker>(1);
  for (int frame = 0; frame < 5; ++frame) {
    Step();
    ExpectKeptAnswersAreTheWalks("frame " + std::to_string(frame));
  }
  // The object o dies with the old world. The new one holds no marker, so an answer kept from
  // before would show up as a stale pointer.
  Restart();
  ExpectKeptAnswersAreTheWalks("a new world");
  EXPECT_EQ(world().FindFirst<Marker>(true), nullptr);
}

}  // namespace
