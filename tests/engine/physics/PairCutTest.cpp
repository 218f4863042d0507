#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/CollisionWorld.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"

using namespace engine;

// The fixed step leaves out the contact test of a pair that is surely too far apart to touch, and
// hands an unmoved collider's box to the broadphase again without working it out. Neither may
// change a single call: the tests run the same scene twice, in fresh worlds, with the cut and
// without, and compare every call and every contact's point and normal to the bit.

namespace {

std::vector<std::string>* gCalls = nullptr;
int gStep = 0;

std::string Bits(Vec3 v) {
  char text[96];
  std::snprintf(text, sizeof text, "%a %a %a", double(v.x), double(v.y), double(v.z));
  return text;
}

struct Listener : Component {
  void Note(const std::string& what) {
    if (gCalls) gCalls->push_back(std::to_string(gStep) + " " + sceneObject().name() + " " + what);
  }
  void OnTriggerEntered(Collider& o) override { Note("enter " + o.sceneObject().name()); }
  void OnTriggerStaying(Collider& o) override { Note("stay " + o.sceneObject().name()); }
  void OnTriggerExited(Collider& o) override { Note("exit " + o.sceneObject().name()); }
  void OnContactEntered(const Contact& c) override {
    Note("contact " + c.collider->sceneObject().name() + " " + Bits(c.point) + " " + Bits(c.normal));
  }
  void OnContactExited(const Contact& c) override { Note("uncontact " + c.collider->sceneObject().name()); }
};

struct Mover {
  SceneObject* object = nullptr;
  Vec3 velocity{0.0f};
  float spin = 0.0f;  // degrees a step about the vertical
};

class PairCutTest : public TestWorld {
 protected:
  void TearDown() override {
    gCalls = nullptr;
    TestWorld::TearDown();
  }

  std::mt19937 rng{1};
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
  Vec3 Within(float half, float lo, float hi) { return {Uniform(-half, half), Uniform(lo, hi), Uniform(-half, half)}; }

  SceneObject& Thing(const std::string& name, int layer) {
    SceneObject& o = Create(name);
    o.SetLayer(layer);
    o.AddComponent<Listener>();
    return o;
  }

  // A yard of static triggers and walls (turned and tilted boxes, balls, posts) crossed by moving
  // capsules, balls and crates, some of them triggers, on three layers of which two ignore each
  // other. Movers wander at up to a few metres a second, stop now and then, turn, and once in a
  // while jump. Returns every call delivered, step by step.
  std::vector<std::string> Run(unsigned seed, bool cuts, std::uint64_t* cut = nullptr) {
    Restart();
    rng.seed(seed);
    CollisionWorld& cw = CollisionWorld::Current();
    cw.SetPairCuts(cuts);
    Physics::IgnoreLayerCollision(10, 11);
    for (int i = 0; i < 14; ++i) {
      SceneObject& o = Thing("still" + std::to_string(i), 10 + i % 3);
      o.SetPosition(Within(14.0f, 0.0f, 2.0f));
      o.SetEulerAngles({Uniform(-20, 20), Uniform(0, 360), Uniform(-20, 20)});
      Collider* c = nullptr;
      switch (i % 4) {
        case 0:
        case 1: {
          auto& box = o.AddComponent<BoxCollider>();
          box.size = {Uniform(0.3f, 8.0f), Uniform(0.5f, 4.0f), Uniform(0.2f, 3.0f)};
          c = &box;
          break;
        }
        case 2: c = &o.AddComponent<SphereCollider>(); static_cast<SphereCollider*>(c)->radius = Uniform(0.3f, 2.0f); break;
        default: {
          auto& post = o.AddComponent<CapsuleCollider>();
          post.radius = Uniform(0.2f, 1.5f);
          post.height = Uniform(0.5f, 5.0f);
          c = &post;
        }
      }
      c->isStatic = true;
      c->isTrigger = i % 3 != 0;
    }
    std::vector<Mover> movers;
    for (int i = 0; i < 10; ++i) {
      SceneObject& o = Thing("mover" + std::to_string(i), 10 + i % 3);
      o.SetPosition(Within(14.0f, 0.0f, 1.5f));
      Collider* c = nullptr;
      switch (i % 3) {
        case 0: {
          auto& body = o.AddComponent<CapsuleCollider>();
          body.radius = Uniform(0.3f, 0.8f);
          body.height = Uniform(1.6f, 2.6f);
          body.center = {0.0f, body.height * 0.5f, 0.0f};
          c = &body;
          break;
        }
        case 1: c = &o.AddComponent<SphereCollider>(); static_cast<SphereCollider*>(c)->radius = Uniform(0.2f, 1.0f); break;
        default: {
          auto& crate = o.AddComponent<BoxCollider>();
          crate.size = {Uniform(0.4f, 2.0f), Uniform(0.4f, 2.0f), Uniform(0.4f, 2.0f)};
          c = &crate;
        }
      }
      c->isTrigger = i == 4;
      movers.push_back({&o, Vec3(0.0f), 0.0f});
    }

    std::vector<std::string> calls;
    gCalls = &calls;
    for (gStep = 0; gStep < 500; ++gStep) {
      for (Mover& m : movers) {
        float roll = Uniform(0.0f, 1.0f);
        if (roll < 0.03f) m.velocity = Vec3(0.0f);  // stops for a while
        else if (roll < 0.12f) m.velocity = {Uniform(-0.5f, 0.5f), 0.0f, Uniform(-0.5f, 0.5f)};
        if (roll > 0.97f) m.spin = Uniform(-6.0f, 6.0f);
        SceneObject& o = *m.object;
        if (roll > 0.995f) o.SetPosition(Within(14.0f, 0.0f, 1.5f));  // a placement, not a move
        else if (m.velocity != Vec3(0.0f)) o.SetPosition(o.position() + m.velocity);
        if (m.spin != 0.0f && m.velocity != Vec3(0.0f))
          o.SetEulerAngles(o.eulerAngles() + Vec3{0.0f, m.spin, 0.0f});
      }
      cw.OnFixedStep();
    }
    gCalls = nullptr;
    if (cut) *cut = cw.pairCounts().cut;
    return calls;
  }
};

TEST_F(PairCutTest, TheStepDeliversExactlyTheSameCallsWithTheCutAsWithout) {
  for (unsigned seed = 1; seed <= 10; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::uint64_t cut = 0;
    std::vector<std::string> full = Run(seed, false);
    std::vector<std::string> quick = Run(seed, true, &cut);
    EXPECT_GT(cut, 500u);  // the cut is really taken
    int enters = 0, contacts = 0;
    for (const std::string& call : full) {
      enters += call.find(" enter ") != std::string::npos;
      contacts += call.find(" contact ") != std::string::npos;
    }
    EXPECT_GT(enters, 20);  // and the scene really meets: triggers entered, solids touching
    EXPECT_GT(contacts, 10);
    ASSERT_EQ(full.size(), quick.size());
    for (std::size_t i = 0; i < full.size(); ++i) ASSERT_EQ(full[i], quick[i]) << "call " << i;
  }
}

class StillColliderTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    gStep = 0;
  }
  void TearDown() override {
    gCalls = nullptr;
    TestWorld::TearDown();
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i, ++gStep) CollisionWorld::Current().OnFixedStep();
  }
  // A static trigger box at the origin that notes what enters it.
  void TriggerBox(const char* name, Vec3 size) {
    SceneObject& o = Create(name);
    auto& box = o.AddComponent<BoxCollider>();
    box.size = size;
    box.isTrigger = true;
    box.isStatic = true;
    o.AddComponent<Listener>();
  }
};

// A collider that stood still for some steps is handed its old box again; whatever change of its
// own (or of a parent) comes next must still reach the world. The ball waits beside a trigger
// and each change brings it inside.
struct StillCase {
  const char* name;
  void (*change)(SceneObject& holder, SceneObject& ball, SphereCollider& collider);
};

class StillColliderChanges : public StillColliderTest, public ::testing::WithParamInterface<StillCase> {};

TEST_P(StillColliderChanges, TheNextStepSeesIt) {
  std::vector<std::string> calls;
  gCalls = &calls;
  TriggerBox("zone", {2, 2, 2});
  SceneObject& holder = Create("holder");
  holder.SetPosition({0, 0, 5});
  SceneObject& ball = holder.CreateChild("ball");
  auto& collider = ball.AddComponent<SphereCollider>();
  collider.radius = 0.5f;
  Steps(4);
  ASSERT_TRUE(calls.empty());
  GetParam().change(holder, ball, collider);
  Steps(1);
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front(), "4 zone enter ball");
}

const StillCase kStillCases[] = {
    {"ItsObjectMoves", [](SceneObject&, SceneObject& ball, SphereCollider&) { ball.SetPosition({0, 0, 0}); }},
    {"ItsParentMoves", [](SceneObject& holder, SceneObject&, SphereCollider&) { holder.SetPosition({0, 0, 1}); }},
    {"ItsCentreMoves", [](SceneObject&, SceneObject&, SphereCollider& c) { c.center = {0, 0, -4}; }},
    {"ItGrows", [](SceneObject&, SceneObject&, SphereCollider& c) { c.radius = 4.5f; }},
    {"ItsParentIsScaled", [](SceneObject& holder, SceneObject&, SphereCollider&) { holder.SetLocalScale(Vec3(9.0f)); }},
};
INSTANTIATE_TEST_SUITE_P(Changes, StillColliderChanges, ::testing::ValuesIn(kStillCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The sweep that catches a thin trigger between two steps is left out for a move within the
// mover's own half size; that size must follow the shape. A big ball made small must sweep.
TEST_F(StillColliderTest, AShrunkMoverSweepsByItsNewSize) {
  std::vector<std::string> calls;
  gCalls = &calls;
  TriggerBox("wall", {4, 4, 0.2f});
  SceneObject& ball = Create("ball");
  ball.SetPosition({0, 0, -20});
  auto& collider = ball.AddComponent<SphereCollider>();
  collider.radius = 4.0f;
  Steps(2);
  collider.radius = 0.5f;
  Steps(1);
  ball.SetPosition({0, 0, -1.6f});
  Steps(1);
  ball.SetPosition({0, 0, 1.6f});  // 3.2 on: more than the new half size, less than the old
  Steps(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"4 wall enter ball", "4 wall exit ball"}));
}

}  // namespace
