#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// World poses are kept between changes: every way of changing a local pose or a parent must
// reach the whole subtree below it, and a kept pose must equal a walk up the tree bit for bit.
class TransformTest : public TestWorld {
 protected:
  // The pose as a walk up the tree gives it, computed here without any kept value.
  static Mat4 Walk(const SceneObject& o) {
    Mat4 local = glm::translate(Mat4(1.0f), o.localPosition()) * glm::mat4_cast(o.localRotation()) *
                 glm::scale(Mat4(1.0f), o.localScale());
    return o.parent() ? Walk(*o.parent()) * local : local;
  }
  static Quat WalkRotation(const SceneObject& o) {
    return o.parent() ? WalkRotation(*o.parent()) * o.localRotation() : o.localRotation();
  }
  static void ExpectFresh(const SceneObject& o) {
    Mat4 walked = Walk(o);
    EXPECT_EQ(o.localToWorld(), walked) << o.name();
    EXPECT_EQ(o.position(), o.parent() ? Vec3(Walk(*o.parent()) * Vec4(o.localPosition(), 1.0f)) : o.localPosition())
        << o.name();
  }
};

TEST_F(TransformTest, ChildrenFollowEveryChangeOfAParent) {
  SceneObject& root = Create("root");
  SceneObject& mid = root.CreateChild("mid");
  SceneObject& leaf = mid.CreateChild("leaf");
  mid.SetLocalPosition({1, 0, 0});
  leaf.SetLocalPosition({0, 0, 2});
  EXPECT_EQ(leaf.position(), Vec3(1, 0, 2));  // read once, so the poses are kept from here

  root.SetPosition({10, 0, 0});
  EXPECT_FLOAT_EQ(leaf.position().x, 11.0f);
  root.SetEulerAngles({0, 90, 0});
  EXPECT_NEAR(leaf.position().x, 12.0f, 1e-5f);
  EXPECT_NEAR(leaf.position().z, -1.0f, 1e-5f);
  root.SetLocalScale({2, 2, 2});
  EXPECT_NEAR(leaf.position().x, 14.0f, 1e-5f);
  EXPECT_NEAR(leaf.lossyScale().x, 2.0f, 1e-6f);
  mid.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), kUp));
  ExpectFresh(leaf);
  EXPECT_EQ(leaf.rotation(), root.rotation() * mid.localRotation() * leaf.localRotation());
}

TEST_F(TransformTest, ANewParentMovesTheWholeSubtreeAndKeepsTheWorldPoseWhenAsked) {
  SceneObject& a = Create("a");
  SceneObject& b = Create("b");
  SceneObject& child = a.CreateChild("child");
  SceneObject& grandchild = child.CreateChild("grandchild");
  a.SetPosition({5, 0, 0});
  b.SetPosition({0, 0, 7});
  b.SetLocalScale({3, 3, 3});
  grandchild.SetLocalPosition({0, 1, 0});
  EXPECT_EQ(grandchild.position(), Vec3(5, 1, 0));

  child.SetParent(&b, false);
  EXPECT_NEAR(grandchild.position().y, 3.0f, 1e-5f);
  EXPECT_NEAR(grandchild.position().z, 7.0f, 1e-5f);
  ExpectFresh(grandchild);

  Vec3 before = grandchild.position();
  child.SetParent(&a, true);
  EXPECT_NEAR(glm::distance(grandchild.position(), before), 0.0f, 1e-4f);
  ExpectFresh(grandchild);

  child.SetParent(nullptr, false);
  EXPECT_EQ(child.position(), child.localPosition());
  ExpectFresh(grandchild);
}

TEST_F(TransformTest, InverseTransformFollowsAMovedObject) {
  SceneObject& o = Create("o");
  o.SetPosition({1, 2, 3});
  EXPECT_NEAR(glm::length(o.InverseTransformPoint({1, 2, 3})), 0.0f, 1e-6f);
  o.SetPosition({4, 2, 3});
  EXPECT_NEAR(o.InverseTransformPoint({1, 2, 3}).x, -3.0f, 1e-5f);
  SceneObject& kid = o.CreateChild("kid");
  kid.SetPosition({0, 0, 0});  // through the parent's inverse
  EXPECT_NEAR(glm::length(kid.position()), 0.0f, 1e-5f);
}

// Positions read between changes (a child's before its parent moves, a parent's before its
// child moves), moves, turns, scalings and new parents in random order: every position read is
// the walk's to the bit.
TEST_F(TransformTest, KeptPositionsAreTheWalksWhateverOrderTheyAreAskedAndChangedIn) {
  std::mt19937 rng(11u);
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  std::vector<SceneObject*> all{&Create("root0"), &Create("root1")};
  for (int i = 0; i < 30; ++i) all.push_back(&all[rng() % all.size()]->CreateChild("o" + std::to_string(i)));
  auto expected = [](const SceneObject& o) {
    return o.parent() ? Vec3(Walk(*o.parent()) * Vec4(o.localPosition(), 1.0f)) : o.localPosition();
  };
  for (int step = 0; step < 600; ++step) {
    SceneObject& o = *all[rng() % all.size()];
    switch (rng() % 5) {
      case 0: o.SetLocalPosition({u(rng) * 50.0f, u(rng) * 5.0f, u(rng) * 50.0f}); break;
      case 1: o.SetLocalRotation(glm::normalize(Quat(u(rng), u(rng), u(rng), u(rng) + 2.0f))); break;
      case 2: o.SetLocalScale({1.0f + u(rng) * 0.5f, 1.0f + u(rng) * 0.5f, 1.0f + u(rng) * 0.5f}); break;
      case 3: o.SetPosition({u(rng) * 80.0f, 0.0f, u(rng) * 80.0f}); break;
      case 4: {
        SceneObject* to = all[rng() % all.size()];
        if (to != &o && !to->IsDescendantOf(o)) o.SetParent(to, rng() % 2 == 0);
        break;
      }
    }
    // Positions, rotations and whole matrices asked in any mix: each is kept on its own.
    for (int k = 0; k < 3; ++k) {
      SceneObject& asked = *all[rng() % all.size()];
      switch (rng() % 3) {
        case 0: {
          Vec3 got = asked.position(), want = expected(asked);
          ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0) << asked.name() << " at step " << step;
          break;
        }
        case 1: {
          Quat got = asked.rotation(), want = WalkRotation(asked);
          ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0) << asked.name() << " at step " << step;
          break;
        }
        case 2: ASSERT_EQ(asked.localToWorld(), Walk(asked)) << asked.name() << " at step " << step; break;
      }
    }
  }
  for (SceneObject* o : all) {
    Vec3 got = o->position(), want = expected(*o);
    EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << o->name();
    Quat gotTurn = o->rotation(), wantTurn = WalkRotation(*o);
    EXPECT_EQ(std::memcmp(&gotTurn, &wantTurn, sizeof gotTurn), 0) << o->name();
  }
}

// The steering turns a horse and reads its heading, then moves it and reads its heading again:
// a rotation kept through a move must still follow a turn of the object or of any parent.
TEST_F(TransformTest, KeptRotationsFollowTurnsButNotMoves) {
  SceneObject& field = Create("field");
  SceneObject& horse = field.CreateChild("horse");
  SceneObject& rider = horse.CreateChild("rider");
  field.SetLocalRotation(glm::angleAxis(0.3f, kUp));
  Quat riderBefore = rider.rotation();
  horse.SetLocalPosition({4.0f, 0.0f, 2.0f});  // moved, not turned
  EXPECT_EQ(horse.rotation(), field.rotation() * horse.localRotation());
  EXPECT_EQ(rider.rotation(), riderBefore);
  horse.SetLocalRotation(glm::angleAxis(0.5f, kUp));
  EXPECT_EQ(rider.rotation(), field.rotation() * horse.localRotation() * rider.localRotation());
  field.SetLocalRotation(glm::angleAxis(-1.0f, kUp));  // the root turns: the mark reaches both
  EXPECT_EQ(horse.rotation(), WalkRotation(horse));
  EXPECT_EQ(rider.rotation(), WalkRotation(rider));
  ExpectFresh(rider);
}

// A copy of a watched object's world position, taken when the count of watched moves was some
// value, is good while the count stays the same: every change that can move the object after
// the copy was read must change the count.
TEST_F(TransformTest, EveryChangeThatCanMoveAWatchedObjectIsCounted) {
  SceneObject& field = Create("field");
  SceneObject& horse = field.CreateChild("horse");
  SceneObject& rider = horse.CreateChild("rider");
  SceneObject& stall = Create("stall");
  horse.SetMovesWatched(true);
  struct Case {
    const char* name;
    void (*change)(SceneObject& field, SceneObject& horse, SceneObject& stall);
  };
  const Case moves[] = {
      {"put", [](SceneObject&, SceneObject& h, SceneObject&) { h.SetPosition(h.position() + Vec3(1, 0, 0)); }},
      {"moved in its parent", [](SceneObject&, SceneObject& h, SceneObject&) { h.SetLocalPosition({2, 0, 3}); }},
      {"scaled", [](SceneObject&, SceneObject& h, SceneObject&) { h.SetLocalScale({2, 2, 2}); }},
      {"parent moved", [](SceneObject& f, SceneObject&, SceneObject&) { f.SetPosition({5, 0, 1}); }},
      {"parent turned", [](SceneObject& f, SceneObject&, SceneObject&) { f.SetEulerAngles({0, 30, 0}); }},
      {"parent scaled", [](SceneObject& f, SceneObject&, SceneObject&) { f.SetLocalScale({1, 1, 3}); }},
      {"new parent", [](SceneObject&, SceneObject& h, SceneObject& s) { h.SetParent(&s, false); }},
      {"back to its parent", [](SceneObject& f, SceneObject& h, SceneObject&) { h.SetParent(&f); }},
  };
  for (const Case& c : moves) {
    SCOPED_TRACE(c.name);
    (void)horse.position();  // the copy is taken
    std::uint64_t before = SceneObject::watchedMoves();
    c.change(field, horse, stall);
    EXPECT_NE(SceneObject::watchedMoves(), before);
  }
  // What cannot move it is not counted: a copy lasts through the horse's own turns and through
  // moves of objects nobody watches.
  (void)horse.position();
  std::uint64_t before = SceneObject::watchedMoves();
  horse.SetEulerAngles({0, 80, 0});
  rider.SetLocalPosition({0, 1, 0});
  stall.SetPosition({9, 0, 9});
  EXPECT_EQ(SceneObject::watchedMoves(), before);
}

}  // namespace
