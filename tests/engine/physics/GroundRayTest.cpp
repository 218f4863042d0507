#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <random>
#include <vector>

#include "engine/physics/CollisionWorld.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "support/CaseNames.h"
#include "support/TestWorld.h"

using namespace engine;

// The ground a horse's probe looks down at is a small mesh the collision world answers rays on
// itself. Whatever happens to the ground (moved, turned, re-meshed, rescaled, grown too large
// for it, moved off the layer, joined by a second one), each ray must give what the full query
// gives, to the bit.

namespace {

constexpr int kOtherLayer = 7;

class GroundRayTest;

struct GroundChange {
  const char* what;
  std::function<void(GroundRayTest& test, SceneObject& ground, MeshCollider& mesh)> apply;
  int hitsAfter;  // of the second round's rays, at least
};

void PrintTo(const GroundChange& c, std::ostream* os) { *os << c.what; }

class GroundRayTest : public TestWorld, public ::testing::WithParamInterface<GroundChange> {
 public:
  SceneObject& Make(const char* name) { return Create(name); }

 protected:
  void SetUp() override {
    TestWorld::SetUp();
    ground = &Create("ground");
    mesh = &ground->AddComponent<MeshCollider>();
    mesh->SetQuad({120, 120});
    Step();
  }

  CollisionWorld& cw() { return CollisionWorld::Of(world()); }

  // Probes straight down from a metre above the ground, and rays every way round it, asked with
  // and without the world's shortcuts; returns how many hit.
  int CompareRays(int count, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    int hits = 0;
    for (int i = 0; i < count; ++i) {
      Vec3 at{150.0f * (u(rng) - 0.5f), 4.0f * u(rng) - 1.0f, 150.0f * (u(rng) - 0.5f)};
      if (i % 7 == 0) at = {std::round(at.x / 60.0f) * 60.0f, at.y, std::round(at.z / 60.0f) * 60.0f};
      bool probe = i % 3 != 0;
      Vec3 dir = probe ? -kUp : Vec3{u(rng) - 0.5f, u(rng) - 0.5f, u(rng) - 0.5f};
      float length = probe ? 4.0f : 6.0f * u(rng);
      std::uint32_t mask = i % 5 == 0 ? Physics::kAllLayers : LayerMask::Of(Layers::kDefault);
      CollisionWorld::Query q{mask, TriggerQuery::Ignore, nullptr};
      SCOPED_TRACE(::testing::Message() << "ray " << i << " from " << at.x << " " << at.y << " " << at.z);
      cw().SetQueryCuts(true);
      auto quick = cw().Raycast(at, dir, length, q);
      cw().SetQueryCuts(false);
      auto full = cw().Raycast(at, dir, length, q);
      cw().SetQueryCuts(true);
      EXPECT_EQ(quick.has_value(), full.has_value());
      if (!quick || !full) continue;
      ++hits;
      EXPECT_EQ(quick->collider, full->collider);
      EXPECT_EQ(quick->distance, full->distance);
      EXPECT_EQ(quick->point, full->point);
      EXPECT_EQ(quick->normal, full->normal);
    }
    return hits;
  }

  SceneObject* ground = nullptr;
  MeshCollider* mesh = nullptr;
};

TEST_P(GroundRayTest, RaysOnTheGroundAnswerAsTheFullQueryBeforeAndAfterItChanges) {
  EXPECT_GT(CompareRays(3000, 5), 1000);
  GetParam().apply(*this, *ground, *mesh);
  Step();
  cw().SyncTransforms();  // the ground is static: placed anew only when asked
  EXPECT_GE(CompareRays(3000, 9), GetParam().hitsAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, GroundRayTest,
    ::testing::Values(
        GroundChange{"nothing", [](auto&, auto&, auto&) {}, 1000},
        GroundChange{"moved and turned",
                     [](auto&, SceneObject& g, auto&) {
                       g.SetPosition({3.5f, 0.75f, -8.0f});
                       g.SetEulerAngles({4.0f, 35.0f, -2.5f});
                     },
                     500},
        GroundChange{"remeshed as a tent",
                     [](auto&, auto&, MeshCollider& m) {
                       std::vector<Vec3> v{{0, 2.0f, 0}};
                       std::vector<int> idx;
                       for (int i = 0; i < 6; ++i) {
                         float a = 1.0471976f * float(i);
                         v.push_back({70.0f * std::cos(a), 0.4f * float(i % 2), 70.0f * std::sin(a)});
                         idx.insert(idx.end(), {0, 1 + i, 1 + (i + 1) % 6});
                       }
                       m.SetMesh(v, idx);
                     },
                     500},
        GroundChange{"rescaled", [](auto&, SceneObject& g, auto&) { g.SetLocalScale({0.5f, 1.0f, 1.25f}); }, 600},
        GroundChange{"grown past a small mesh",
                     [](auto&, auto&, MeshCollider& m) {
                       std::vector<Vec3> v;
                       std::vector<int> idx;
                       for (int i = 0; i <= 12; ++i)
                         for (int k = 0; k <= 1; ++k) v.push_back({-60.0f + 10.0f * float(i), 0.1f * float(i % 3), -60.0f + 120.0f * float(k)});
                       for (int i = 0; i < 12; ++i) idx.insert(idx.end(), {2 * i, 2 * i + 1, 2 * i + 2, 2 * i + 1, 2 * i + 3, 2 * i + 2});
                       m.SetMesh(v, idx);
                     },
                     1000},
        // Only the rays on every layer still find it.
        GroundChange{"moved to another layer", [](auto&, SceneObject& g, auto&) { g.SetLayer(kOtherLayer); }, 100},
        GroundChange{"joined by a raised deck",
                     [](GroundRayTest& t, auto&, auto&) {
                       SceneObject& deck = t.Make("deck");
                       deck.SetPosition({10.0f, 0.5f, 5.0f});
                       deck.AddComponent<MeshCollider>().SetQuad({40, 40});
                     },
                     1000},
        GroundChange{"switched off", [](auto&, auto&, MeshCollider& m) { m.SetEnabled(false); }, 0}),
    testing_support::NamedBy<&GroundChange::what>());

}  // namespace
