#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/BroadphaseWalk.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionWorld.h"
#include "engine/physics/MeshSweep.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "support/CaseNames.h"
#include "support/SameHit.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::OverlapMismatch;
using testing_support::SweepMismatch;

// A sphere's sweep the collision world answers itself (picking out the colliders Bullet's
// broadphase walk would meet, sweeping only the triangles the sphere could reach) must give, to
// the last bit, what Bullet's world sweep gives. The walk's order is checked against Bullet's own
// walk of the same trees; whole sweeps against small meshes that make ties and grazes likely
// (panels sharing edges, slanted neighbours, slivers, a mesh far from the origin), with and without
// the shortcuts; and again after each way the colliders can change under the sweeps. The overlaps
// of a sphere at rest and the rays against a layer of few colliders, both of which leave out the
// colliders surely out of reach, are checked alongside.

namespace {

// --- The broadphase walks' order -------------------------------------------------------------

// Records the proxies Bullet's walk hands on, in its order.
struct Recorder : btBroadphaseRayCallback {
  explicit Recorder(const WalkRay& ray) {
    m_rayDirectionInverse = ray.inverseDirection;
    for (int i = 0; i < 3; ++i) m_signs[i] = ray.signs[i];
    m_lambda_max = ray.length;
  }
  bool process(const btBroadphaseProxy* proxy) override {
    met.push_back(const_cast<btBroadphaseProxy*>(proxy));
    return true;
  }
  std::vector<btBroadphaseProxy*> met;
};

struct BoxRecorder : btBroadphaseAabbCallback {
  bool process(const btBroadphaseProxy* proxy) override {
    met.push_back(const_cast<btBroadphaseProxy*>(proxy));
    return true;
  }
  std::vector<btBroadphaseProxy*> met;
};

TEST(BroadphaseWalkTest, MeetsWhatBulletsWalksMeetInTheirOrder) {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  std::mt19937 rng(7);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  auto boxAt = [&](btVector3 c, btVector3& lo, btVector3& hi) {
    btVector3 half(uniform(0.2f, 6.0f), uniform(0.2f, 3.0f), uniform(0.2f, 6.0f));
    lo = c - half;
    hi = c + half;
  };
  std::vector<btBroadphaseProxy*> proxies;
  for (int i = 0; i < 30; ++i) {
    btVector3 lo, hi;
    boxAt(btVector3(uniform(-25, 25), uniform(-2, 2), uniform(-25, 25)), lo, hi);
    proxies.push_back(broadphase.createProxy(lo, hi, BOX_SHAPE_PROXYTYPE, nullptr, 1, -1, &dispatcher));
  }
  int checked = 0, manyMet = 0, bothTrees = 0, manyInBox = 0;
  for (int round = 0; round < 12; ++round) {
    // Some go still (two passes untouched move them to the tree of still ones), some move on.
    for (int k = 0; k < 3; ++k) broadphase.calculateOverlappingPairs(&dispatcher);
    for (int i = 0; i < 30; ++i)
      if ((i + round) % 4 == 0) {
        btVector3 lo, hi;
        boxAt(btVector3(uniform(-25, 25), uniform(-2, 2), uniform(-25, 25)), lo, hi);
        broadphase.setAabb(proxies[std::size_t(i)], lo, hi, &dispatcher);
      }
    for (int r = 0; r < 400; ++r) {
      btVector3 from(uniform(-50, 50), uniform(-3, 3), uniform(-50, 50));
      btVector3 to = r % 5 == 0 ? from + btVector3(0, uniform(-4, 4), 0)  // along one axis only
                                : from + btVector3(uniform(-60, 60), uniform(-2, 2), uniform(-60, 60));
      float grow = uniform(0.0f, 1.5f);
      WalkRay ray(from, to, btVector3(-grow, -grow, -grow), btVector3(grow, grow, grow));
      Recorder bullet(ray);
      broadphase.rayTest(from, to, bullet, ray.boxMin, ray.boxMax);
      std::vector<btBroadphaseProxy*> ours;
      ASSERT_TRUE(WalkMeets(ray, proxies, ours));
      ASSERT_EQ(ours, bullet.met) << "round " << round << " ray " << r;
      // The box walk, for a box round the ray's end.
      btVector3 lo = to - btVector3(grow, grow, grow) * 8.0f, hi = to + btVector3(grow, grow, grow) * 8.0f;
      BoxRecorder boxes;
      broadphase.aabbTest(lo, hi, boxes);
      std::vector<btBroadphaseProxy*> oursInBox;
      ASSERT_TRUE(BoxMeets(lo, hi, proxies, oursInBox));
      ASSERT_EQ(oursInBox, boxes.met) << "round " << round << " box " << r;
      if (oursInBox.size() >= 3) ++manyInBox;
      ++checked;
      if (ours.size() >= 3) ++manyMet;
      bool still = false, moving = false;
      for (auto* p : ours) (static_cast<btDbvtProxy*>(p)->stage == btDbvtBroadphase::STAGECOUNT ? still : moving) = true;
      if (still && moving) ++bothTrees;
    }
  }
  EXPECT_GT(manyMet, checked / 10) << "rays must meet several boxes at once for the order to show";
  EXPECT_GT(bothTrees, checked / 20) << "rays must meet boxes of both trees";
  EXPECT_GT(manyInBox, checked / 10) << "boxes must meet several boxes at once";
  for (auto* p : proxies) broadphase.destroyProxy(p, &dispatcher);
}

TEST(BroadphaseWalkTest, TooManyCandidatesAreLeftToTheWalk) {
  std::vector<btBroadphaseProxy*> many(kMostCandidates + 1, nullptr);
  std::vector<btBroadphaseProxy*> met;
  WalkRay ray(btVector3(0, 0, 0), btVector3(1, 0, 0), btVector3(0, 0, 0), btVector3(0, 0, 0));
  EXPECT_FALSE(WalkMeets(ray, many, met));
}

// --- A triangle surely out of reach ----------------------------------------------------------

// The test may only say "apart" when no point of the segment comes within `keep` of the triangle:
// checked against the true distance, worked out by brute force, for triangles of every shape.
TEST(SurelyApartTest, NeverSaysApartWithinReach) {
  std::mt19937 rng(11);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  auto closest = [](btVector3 p, const btVector3* t) {  // nearest point of the triangle to p
    btVector3 ab = t[1] - t[0], ac = t[2] - t[0], ap = p - t[0];
    float d1 = ab.dot(ap), d2 = ac.dot(ap);
    if (d1 <= 0 && d2 <= 0) return t[0];
    btVector3 bp = p - t[1];
    float d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) return t[1];
    float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return t[0] + ab * (d1 / (d1 - d3));
    btVector3 cp = p - t[2];
    float d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) return t[2];
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return t[0] + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return t[1] + (t[2] - t[1]) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    float denom = 1.0f / (va + vb + vc);
    return t[0] + ab * (vb * denom) + ac * (vc * denom);
  };
  int apart = 0;
  for (int i = 0; i < 20000; ++i) {
    btVector3 t[3];
    for (auto& v : t) v = btVector3(uniform(-3, 3), uniform(-3, 3), uniform(-3, 3));
    if (i % 3 == 0) t[2] = t[0] + (t[1] - t[0]) * uniform(0.0f, 1.0f) + btVector3(0, uniform(0, 0.01f), 0);  // sliver
    btVector3 a(uniform(-5, 5), uniform(-5, 5), uniform(-5, 5));
    btVector3 b = a + btVector3(uniform(-3, 3), uniform(-3, 3), uniform(-3, 3));
    float keep = uniform(0.01f, 1.5f);
    if (!SurelyApart(t, a, b, keep)) continue;
    ++apart;
    float nearest = 1e9f;
    for (int k = 0; k <= 2000; ++k) {
      btVector3 p = a.lerp(b, float(k) / 2000.0f);
      nearest = std::min(nearest, (p - closest(p, t)).length());
    }
    ASSERT_GT(nearest, keep * 0.999f) << "case " << i;
  }
  EXPECT_GT(apart, 5000);
}

// --- Whole sweeps, before and after changes --------------------------------------------------

constexpr int kBlockLayer = 8;
constexpr int kHorseLayer = 9;
constexpr int kOtherLayer = 10;

// Upright panels round part of a ring, two triangles each, sharing their edges.
void RingFence(std::vector<Vec3>& v, std::vector<int>& idx, Vec3 centre, float radius, int panels, float arc) {
  int base = int(v.size());
  for (int i = 0; i <= panels; ++i) {
    float a = arc * float(i) / float(panels);
    Vec3 at = centre + Vec3{radius * std::cos(a), 0.0f, radius * std::sin(a)};
    v.push_back(at);
    v.push_back(at + Vec3{0, 1.4f, 0});
  }
  for (int i = 0; i < panels; ++i) {
    int a = base + 2 * i, b = a + 2;
    idx.insert(idx.end(), {a, b, a + 1, a + 1, b, b + 1});
  }
}

// A low tent of slanted triangles round a peak, and a sliver standing on its rim.
void Tent(std::vector<Vec3>& v, std::vector<int>& idx, Vec3 at) {
  int base = int(v.size());
  v.push_back(at + Vec3{0, 1.5f, 0});
  for (int i = 0; i < 8; ++i) {
    float a = 0.785398f * float(i);
    v.push_back(at + Vec3{3.0f * std::cos(a), 0.3f * float(i % 3), 3.0f * std::sin(a)});
  }
  for (int i = 0; i < 8; ++i) idx.insert(idx.end(), {base, base + 1 + i, base + 1 + (i + 1) % 8});
  int s = int(v.size());
  v.insert(v.end(), {at + Vec3{3.2f, 0, 0}, at + Vec3{3.2f, 2.0f, 0.001f}, at + Vec3{3.2f, 0, 0.002f}});
  idx.insert(idx.end(), {s, s + 1, s + 2});
}

class SphereSweepTest : public TestWorld {
 public:
  SceneObject& Make(const std::string& name) { return Create(name); }
  SceneObject* walls = nullptr;
  SceneObject* far = nullptr;
  SceneObject* block = nullptr;
  std::vector<SceneObject*> horses;
  int overlaps = 0;  // found by the probes so far
  int rayHits = 0;   // by the rays so far

 protected:
  void SetUp() override {
    TestWorld::SetUp();
    Create("ground").AddComponent<MeshCollider>().SetQuad({200, 200});
    walls = &Create("walls");
    walls->SetLayer(kBlockLayer);
    std::vector<Vec3> v;
    std::vector<int> idx;
    RingFence(v, idx, {0, 0, 0}, 12.0f, 24, 3.0f);
    Tent(v, idx, {-6, 0, -6});
    walls->AddComponent<MeshCollider>().SetMesh(v, idx);
    // The same fence far out, where a float's last bit is a tenth of a millimetre.
    far = &Create("far");
    far->SetLayer(kBlockLayer);
    std::vector<Vec3> fv;
    std::vector<int> fi;
    RingFence(fv, fi, {0, 0, 0}, 12.0f, 24, 3.0f);
    far->AddComponent<MeshCollider>().SetMesh(fv, fi);
    far->SetPosition({700, 0, -650});
    block = &Create("block");
    block->SetLayer(kBlockLayer);
    block->SetPosition({5, 0, -8});
    block->SetRotation(glm::angleAxis(0.4f, Vec3{0, 1, 0}));
    auto& box = block->AddComponent<BoxCollider>();
    box.isStatic = true;
    box.size = {4, 1.4f, 3};
    box.center = {0, 0.7f, 0};
    auto& post = Create("post").AddComponent<CapsuleCollider>();
    post.sceneObject().SetLayer(kBlockLayer);
    post.sceneObject().SetPosition({7, 0, -8});
    post.isStatic = true;
    post.radius = 2.0f;
    post.height = 8.0f;
    for (int i = 0; i < 40; ++i) {
      SceneObject& h = Create("horse" + std::to_string(i));
      h.SetLayer(kHorseLayer);
      auto& body = h.AddComponent<CapsuleCollider>();
      body.radius = 0.6f;
      body.height = 2.2f;
      horses.push_back(&h);
    }
    MoveHorses(0);
    Step(4);  // the still colliders go over to the broadphase's tree of still ones
  }

  void MoveHorses(int round) {
    for (std::size_t i = 0; i < horses.size(); ++i) {
      float a = 0.07f * float(i) + 0.3f * float(round);
      horses[i]->SetPosition({11.0f * std::cos(a), 0.0f, 11.0f * std::sin(a)});
    }
  }

  // Sweeps near every collider every way, probes what a sphere at each start sinks into and casts
  // a ray along each sweep's way, with and without the shortcuts; returns the sweeps' hits.
  int SweepAll(unsigned seed, int count) {
    CollisionWorld& cw = CollisionWorld::Current();
    CollisionWorld::Query q{Physics::kDefaultRaycastLayers & ~LayerMask::Of(kHorseLayer), TriggerQuery::Ignore, nullptr};
    CollisionWorld::Query walls{LayerMask::Of(kBlockLayer), TriggerQuery::Ignore, nullptr};
    std::mt19937 rng(seed);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    const Vec3 spots[] = {{12, 1, 0}, {0, 1, 12}, {-6, 1, -6}, {-3, 2, -6}, {5, 1, -8}, {7, 1, -8},
                          {712, 1, -650}, {700, 1, -638}, {-6.0f, 0.8f, 6.0f}};
    int hits = 0;
    for (int i = 0; i < count; ++i) {
      Vec3 spot = spots[std::size_t(rng() % 9)];
      Vec3 origin = spot + Vec3{uniform(-2.5f, 2.5f), uniform(-0.9f, 1.2f), uniform(-2.5f, 2.5f)};
      Vec3 dir{uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)};
      if (i % 4 == 0) dir = spot - origin + Vec3{uniform(-0.1f, 0.1f), 0, uniform(-0.1f, 0.1f)};  // at it
      if (i % 7 == 0) dir.y = 0.0f;                                                              // level
      if (glm::length(dir) < 1e-3f) dir = {1, 0, 0};
      float radius = i % 3 ? 0.5f : uniform(0.05f, 1.0f);
      float length = i % 5 ? uniform(0.05f, 4.0f) : uniform(0.0005f, 0.05f);
      bool hit = false;
      std::string odd = SweepMismatch(cw, origin, radius, dir, length, q, hit);
      EXPECT_EQ(odd, "") << "sweep " << i;
      if (!odd.empty()) return hits;
      if (hit) ++hits;
      int sunk = 0;
      odd = OverlapMismatch(cw, origin, radius, q, sunk);
      EXPECT_EQ(odd, "") << "probe " << i;
      if (!odd.empty()) return hits;
      overlaps += sunk;
      // A ray along the sweep's way, against the few colliders of one layer.
      odd = SweepMismatch(cw, origin, 0.0f, dir, length + radius, walls, hit);
      EXPECT_EQ(odd, "") << "ray " << i;
      if (!odd.empty()) return hits;
      rayHits += hit;
    }
    return hits;
  }
};

TEST_F(SphereSweepTest, SweepsAndOverlapsAnswerAsBulletsOwn) {
  EXPECT_GT(SweepAll(1, 20000), 5000);
  EXPECT_GT(overlaps, 3000);
  EXPECT_GT(rayHits, 2000);
  // Every collider placed anew: the still ones are back in the tree of moving ones.
  MoveHorses(1);
  Physics::SyncTransforms();
  EXPECT_GT(SweepAll(2, 5000), 1000);
}

struct Change {
  std::string name;
  std::function<void(SphereSweepTest&)> apply;
};
void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

class SphereSweepChangeTest : public SphereSweepTest, public ::testing::WithParamInterface<Change> {};

TEST_P(SphereSweepChangeTest, SweepsFollowTheCollidersAfterAChange) {
  EXPECT_GT(SweepAll(3, 3000), 500);
  GetParam().apply(*this);
  MoveHorses(2);
  EXPECT_GT(SweepAll(4, 3000), 200);
  Step(4);
  EXPECT_GT(SweepAll(5, 3000), 200);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SphereSweepChangeTest,
    ::testing::Values(
        Change{"nothing", [](SphereSweepTest&) {}},
        Change{"fence moved and turned",
               [](SphereSweepTest& t) {
                 t.walls->SetPosition({0.7f, 0.1f, -0.4f});
                 t.walls->SetRotation(glm::angleAxis(0.3f, Vec3{0, 1, 0}));
               }},
        Change{"fence re-meshed",
               [](SphereSweepTest& t) {
                 std::vector<Vec3> v;
                 std::vector<int> idx;
                 RingFence(v, idx, {1, 0, 1}, 11.0f, 9, 4.0f);
                 t.walls->GetComponent<MeshCollider>()->SetMesh(v, idx);
               }},
        Change{"fence scaled", [](SphereSweepTest& t) { t.walls->SetLocalScale({1.1f, 0.8f, 1.1f}); }},
        Change{"fence put on a layer the sweeps skip", [](SphereSweepTest& t) { t.walls->SetLayer(kHorseLayer); }},
        Change{"block switched off", [](SphereSweepTest& t) { t.block->SetActive(false); }},
        Change{"block moved onto the fence",
               [](SphereSweepTest& t) { t.block->SetPosition({12, 0, 0.5f}); }},
        Change{"a new wall joins",
               [](SphereSweepTest& t) {
                 SceneObject& o = t.Make("new wall");
                 o.SetLayer(kOtherLayer);
                 std::vector<Vec3> v;
                 std::vector<int> idx;
                 RingFence(v, idx, {0, 0, 0}, 10.5f, 12, 6.0f);
                 o.AddComponent<MeshCollider>().SetMesh(v, idx);
               }},
        Change{"every collider placed anew", [](SphereSweepTest&) { Physics::SyncTransforms(); }}),
    testing_support::NamedBy<&Change::name>{});

}  // namespace
