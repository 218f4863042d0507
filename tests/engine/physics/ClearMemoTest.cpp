#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <random>
#include <vector>

#include "engine/physics/ClearMemo.h"
#include "engine/physics/CollisionWorld.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "support/CaseNames.h"
#include "support/TestWorld.h"

using namespace engine;

// A place found clear through what a caller kept from earlier calls must really be clear. A
// walker steps about a small yard (a ring fence of panels, a post, a turned box, a crate that
// moves), asking at every step with its memo and without; now and then something in the yard
// changes right where the walker is. Whenever the memo says clear, a ball of the asked reach
// round the place must touch nothing.

namespace {

constexpr float kRing = 20.0f;

struct YardChange {
  const char* what;
  // Called with the walker's place; changes something there.
  std::function<void(SceneObject& fence, BoxCollider& box, SceneObject& crate, Vec3 at)> apply;
};

void PrintTo(const YardChange& c, std::ostream* os) { *os << c.what; }

class ClearMemoTest : public TestWorld, public ::testing::WithParamInterface<YardChange> {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    Create("ground").AddComponent<MeshCollider>().SetQuad({100, 100});
    fence = &Create("fence");
    std::vector<Vec3> v;
    std::vector<int> idx;
    constexpr int kPanels = 60;
    for (int i = 0; i < kPanels; ++i) {
      float a = 6.2831853f * float(i) / float(kPanels);
      Vec3 at{kRing * std::cos(a), 0.0f, kRing * std::sin(a)};
      v.push_back(at);
      v.push_back(at + Vec3{0, 1.4f, 0});
      int p = 2 * i, n = 2 * ((i + 1) % kPanels);
      idx.insert(idx.end(), {p, n, p + 1, p + 1, n, n + 1});
    }
    fence->AddComponent<MeshCollider>().SetMesh(v, idx);
    SceneObject& post = Create("post");
    post.SetPosition({6, 0, 3});
    auto& capsule = post.AddComponent<CapsuleCollider>();
    capsule.isStatic = true;
    capsule.radius = 2.0f;
    SceneObject& b = Create("box");
    b.SetPosition({-8, 1, -5});
    b.SetEulerAngles({0, 25, 0});
    box = &b.AddComponent<BoxCollider>();
    box->isStatic = true;
    box->size = {4, 2, 2};
    crate = &Create("crate");
    crate->SetPosition({0, 0.5f, -10});
    crate->AddComponent<BoxCollider>();
    Step();
  }

  CollisionWorld& cw() { return CollisionWorld::Of(world()); }

  SceneObject* fence = nullptr;
  BoxCollider* box = nullptr;
  SceneObject* crate = nullptr;
};

TEST_P(ClearMemoTest, APlaceTheMemoFindsClearTouchesNothingWhateverChanges) {
  std::mt19937 rng(31);
  std::uniform_real_distribution<float> u(0.0f, 1.0f);
  ClearMemo memo;
  CollisionWorld::Query q{Physics::kDefaultRaycastLayers, TriggerQuery::Ignore, nullptr};
  Vec3 at{0, 1.0f, 0};
  Vec3 heading{1, 0, 0};
  int clear = 0, clearWithout = 0;
  for (int i = 0; i < 6000; ++i) {
    // Wander: mostly on, now and then a turn, kept inside the ring and near the things in it.
    float turn = (u(rng) - 0.5f) * 0.6f;
    heading = glm::normalize(Vec3{heading.x * std::cos(turn) - heading.z * std::sin(turn), 0.0f,
                                  heading.x * std::sin(turn) + heading.z * std::cos(turn)});
    at += heading * (0.05f + 0.3f * u(rng));
    if (glm::length(Vec3{at.x, 0, at.z}) > kRing + 1.5f) heading = -heading;
    at.y = 0.6f + 0.8f * u(rng);
    crate->SetPosition(crate->position() + Vec3{u(rng) - 0.5f, 0.0f, u(rng) - 0.5f} * 0.4f);
    if (i % 500 == 250) {
      GetParam().apply(*fence, *box, *crate, at);
      cw().SyncTransforms();
    }
    if (i % 3 == 0) Step();
    float reach = 0.3f + 1.2f * u(rng);
    SCOPED_TRACE(::testing::Message() << "step " << i << " at " << at.x << " " << at.y << " " << at.z);
    bool sure = cw().SurelyClear(at, reach, q, &memo);
    clear += sure;
    clearWithout += cw().SurelyClear(at, reach, q);
    if (!sure) continue;
    cw().SetQueryCuts(false);
    EXPECT_TRUE(cw().SphereOverlaps(at, reach, q).empty());
    cw().SetQueryCuts(true);
    if (HasFailure()) return;
  }
  // The memo only ever finds more places clear, and the walk met both kinds.
  EXPECT_GE(clear, clearWithout);
  EXPECT_GT(clear, 1000);
  EXPECT_LT(clear, 5900);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ClearMemoTest,
    ::testing::Values(
        YardChange{"nothing", [](auto&, auto&, auto&, Vec3) {}},
        YardChange{"fence moved onto the walker",
                   [](SceneObject& fence, auto&, auto&, Vec3 at) {
                     // The nearest panel comes to the walker's place.
                     Vec3 flat{at.x, 0.0f, at.z};
                     float r = glm::length(flat);
                     Vec3 toward = r > 1e-3f ? flat / r : Vec3{1, 0, 0};
                     fence.SetPosition(fence.position() + toward * (r - kRing));
                   }},
        YardChange{"fence turned", [](SceneObject& fence, auto&, auto&, Vec3) { fence.SetEulerAngles({0, 7, 0}); }},
        YardChange{"box grown round the walker",
                   [](auto&, BoxCollider& box, auto&, Vec3 at) {
                     box.sceneObject().SetPosition(at);
                     box.size = {3, 3, 3};
                   }},
        YardChange{"crate dropped on the walker",
                   [](auto&, auto&, SceneObject& crate, Vec3 at) { crate.SetPosition(at + Vec3{0.3f, 0, 0}); }},
        YardChange{"fence remeshed through the walker",
                   [](SceneObject& fence, auto&, auto&, Vec3 at) {
                     std::vector<Vec3> v;
                     std::vector<int> idx;
                     for (int i = 0; i < 20; ++i) {
                       Vec3 p = at + Vec3{float(i) - 10.0f, -1.0f, 0.2f};
                       v.push_back(p);
                       v.push_back(p + Vec3{0, 2.0f, 0});
                     }
                     for (int i = 0; i + 1 < 20; ++i) idx.insert(idx.end(), {2 * i, 2 * i + 2, 2 * i + 1, 2 * i + 1, 2 * i + 2, 2 * i + 3});
                     fence.GetComponent<MeshCollider>()->SetMesh(v, idx);
                   }}),
    testing_support::NamedBy<&YardChange::what>());

}  // namespace
