/*
 * Builds one small course and asks it the same questions with query cuts switched on and off,
 * expecting equal answers to the last bit. Random rays, sweeps and overlaps are drawn near the
 * colliders, first on the untouched course, then right after a change to it, then once more after
 * a step. Counters kept by the world show that queries really were skipped, since equal answers
 * would prove nothing if none were. Two further tests ask the clearance check directly and steer
 * an AnimalController along the fence twice, comparing its path frame by frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/packages/locomotion/AnimalController.h"
#include "engine/physics/CollisionWorld.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "support/CaseNames.h"
#include "support/TestWorld.h"

using namespace engine;

// A query the collision world skips because nothing is within its reach must give what the full
// query gives. The tests ask every query twice, skipping allowed and not, on a small course: a
// ground, a ring fence of upright panels, a round post, a turned box, a ball, a trigger and a
// moving crate; near the colliders, far from them, and after the colliders change.

namespace {

constexpr int kFenceLayer = 8;
constexpr int kCrateLayer = 9;
constexpr float kRing = 30.0f;  // radius of the fence

// Each panel adds a foot vertex at index 2i and a top vertex 1.4 above it at 2i + 1; RingIndices
// relies on this order. With radius 30, panel 0 gives (30, 0, 0) and (30, 1.4, 0).
std::vector<Vec3> RingWall(float radius, int panels) {
  std::vector<Vec3> v;
  for (int i = 0; i < panels; ++i) {
    float a = 6.2831853f * float(i) / float(panels);
    Vec3 at{radius * std::cos(a), 0.0f, radius * std::sin(a)};
    v.push_back(at);
    v.push_back(at + Vec3{0, 1.4f, 0});
  }
  return v;
}
// Two triangles join each panel's vertex pair to the next one. The modulo closes the ring: of 90
// panels the last has a = 178 and b = 0, giving (178, 0, 179) and (179, 0, 1). The panel count
// must match the one given to RingWall.
std::vector<int> RingIndices(int panels) {
  std::vector<int> idx;
  for (int i = 0; i < panels; ++i) {
    int a = 2 * i, b = 2 * ((i + 1) % panels);
    idx.insert(idx.end(), {a, b, a + 1, a + 1, b, b + 1});
  }
  return idx;
}

class QueryCutTest : public TestWorld {
 public:
  // Public because the Change lambdas are not members and add objects through a QueryCutTest
  // reference.
  SceneObject& Make(const char* name) { return Create(name); }

 protected:
  void SetUp() override {
    TestWorld::SetUp();
    Create("ground").AddComponent<MeshCollider>().SetQuad({200, 200});
    fence = &Create("fence");
    fence->SetLayer(kFenceLayer);
    fence->AddComponent<MeshCollider>().SetMesh(RingWall(kRing, 90), RingIndices(90));
    SceneObject& p = Create("post");
    p.SetLayer(kFenceLayer);
    p.SetPosition({8, 0, 4});
    post = &p.AddComponent<CapsuleCollider>();
    post->isStatic = true;
    post->radius = 5.0f;
    post->height = 14.0f;
    SceneObject& b = Create("block");
    b.SetPosition({-12, 1, -6});
    b.SetEulerAngles({0, 30, 10});
    block = &b.AddComponent<BoxCollider>();
    block->isStatic = true;
    block->size = {6, 2, 3};
    SceneObject& s = Create("ball");
    s.SetPosition({-5, 1.5f, 15});
    s.AddComponent<SphereCollider>().radius = 1.5f;
    SceneObject& t = Create("gate");
    t.SetPosition({0, 2, -20});
    auto& gate = t.AddComponent<BoxCollider>();
    gate.isTrigger = true;
    gate.isStatic = true;
    gate.size = {18, 4, 1};
    crate = &Create("crate");
    crate->SetLayer(kCrateLayer);
    crate->SetPosition({14, 0.5f, -14});
    crate->AddComponent<BoxCollider>();
  }

  CollisionWorld& cw() { return CollisionWorld::Of(world()); }

  // A place near something (or anywhere on the course), at a height a horse's probes use.
  Vec3 Place(std::mt19937& rng) {
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    float angle = 6.2831853f * u(rng), y = 3.0f * u(rng);
    // Gives 0 to 4 with equal chance; 4, or a 5 from rounding, lands in the default.
    switch (int(u(rng) * 5.0f)) {
      case 0: {  // either side of the fence, within a few metres
        float r = kRing + (u(rng) - 0.5f) * 6.0f;
        return {r * std::cos(angle), y, r * std::sin(angle)};
      }
      case 1: {  // round the post
        // Reads the radius as it is now, so the points follow a resized post: 5 to 8 from its axis
        // at first, 7 to 10 once it is widened to 7.
        float r = post->radius + 3.0f * u(rng);
        Vec3 c = post->sceneObject().position();
        return {c.x + r * std::cos(angle), y, c.z + r * std::sin(angle)};
      }
      case 2: return block->sceneObject().position() + Vec3{8 * u(rng) - 4, y - 1.0f, 8 * u(rng) - 4};
      case 3: return crate->position() + Vec3{4 * u(rng) - 2, y - 0.5f, 4 * u(rng) - 2};
      default: {
        // The square root spreads points evenly over the disc's area instead of crowding its
        // centre: a draw of 0.25 gives half of the full 38, so 19.
        float r = (kRing + 8.0f) * std::sqrt(u(rng));
        return {r * std::cos(angle), y - 0.5f, r * std::sin(angle)};
      }
    }
  }

  struct Tally {
    int queries = 0, hits = 0;
  };

  // Asks `count` random rays, sweeps and overlaps both ways; every answer must be the same.
  Tally CompareQueries(int count, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    // Taken in turn by query number. The fence mask leaves the ground out, so a low query with it
    // can be clear where one that includes the default layer is not.
    const std::uint32_t masks[] = {Physics::kDefaultRaycastLayers, LayerMask::Of(kFenceLayer),
                                   LayerMask::Of(kCrateLayer) | LayerMask::Of(Layers::kDefault), Physics::kAllLayers};
    Tally tally;
    for (int i = 0; i < count; ++i) {
      Vec3 at = Place(rng);
      // About seven directions in ten are level, so that many rays and sweeps run along the ground
      // without meeting it.
      Vec3 dir{u(rng) - 0.5f, u(rng) < 0.7f ? 0.0f : u(rng) - 0.5f, u(rng) - 0.5f};
      // The product of two draws favours short queries, 1.25 on average out of at most 5, which
      // are the ones likeliest to reach nothing.
      float length = 5.0f * u(rng) * u(rng), radius = 0.05f + u(rng);
      CollisionWorld::Query q{masks[i % 4], u(rng) < 0.3f ? TriggerQuery::Hit : TriggerQuery::Ignore, nullptr};
      SCOPED_TRACE(::testing::Message() << "query " << i << " at " << at.x << " " << at.y << " " << at.z);
      // The skipping answer comes first, before the full query has run. Cuts are left on at the
      // end, so the steps between rounds run with them too.
      auto both = [&](auto ask) {
        cw().SetQueryCuts(true);
        auto cut = ask();
        cw().SetQueryCuts(false);
        auto full = ask();
        cw().SetQueryCuts(true);
        return std::make_pair(cut, full);
      };
      auto [ray, fullRay] = both([&] { return cw().Raycast(at, dir, length, q); });
      ExpectSame(ray, fullRay, "ray");
      auto [sweep, fullSweep] = both([&] { return cw().SphereCast(at, radius, dir, length, q); });
      ExpectSame(sweep, fullSweep, "sweep");
      auto [over, fullOver] = both([&] { return cw().SphereOverlaps(at, radius, q); });
      EXPECT_EQ(over.size(), fullOver.size()) << "overlaps";
      // A size mismatch does not end the test, so the loop must not index past the shorter list.
      // Matching is by position: the same overlaps in another order would fail.
      if (over.size() == fullOver.size())
          for (std::size_t k = 0; k < over.size(); ++k) {
          EXPECT_EQ(over[k].collider, fullOver[k].collider);
          EXPECT_EQ(over[k].depth, fullOver[k].depth);
          EXPECT_EQ(over[k].normal, fullOver[k].normal);
        }
      tally.queries += 3;
      // Counted from the full answers, so a wrongly skipped query cannot lower the tally.
      tally.hits += int(fullRay.has_value()) + int(fullSweep.has_value()) + int(!fullOver.empty());
    }
    return tally;
  }

  // Compares with exact equality, no tolerance. The first check must be an ASSERT, as the lines
  // after it dereference both answers; it leaves only this helper, so the query's other
  // comparisons still run.
  static void ExpectSame(const std::optional<RaycastHit>& a, const std::optional<RaycastHit>& b, const char* what) {
    ASSERT_EQ(a.has_value(), b.has_value()) << what;
    if (!a) return;
    EXPECT_EQ(a->collider, b->collider) << what;
    EXPECT_EQ(a->distance, b->distance) << what;
    EXPECT_EQ(a->point, b->point) << what;
    EXPECT_EQ(a->normal, b->normal) << what;
  }

  SceneObject* fence = nullptr;
  CapsuleCollider* post = nullptr;
  BoxCollider* block = nullptr;
  SceneObject* crate = nullptr;
};

// What changes between the first round of queries (which makes the bounds) and the second.
struct Change {
  const char* what;
  std::function<void(QueryCutTest&, SceneObject& fence, CapsuleCollider& post, BoxCollider& block, SceneObject& crate)> apply;
};

void PrintTo(const Change& c, std::ostream* os) { *os << c.what; }

class QueryCutChangeTest : public QueryCutTest, public ::testing::WithParamInterface<Change> {
 protected:
  // The fixture's pointers are protected, so the change receives the objects as arguments.
  void ApplyChange() { GetParam().apply(*this, *fence, *post, *block, *crate); }
};

TEST_P(QueryCutChangeTest, SkippedQueriesAnswerAsTheFullOnesBeforeAndAfterTheCourseChanges) {
  // Must be a copy: the final check subtracts these counts from the later ones.
  CollisionWorld::QueryCounts before = cw().queryCounts();
  // 1500 draws of three queries make 4500 per round, so each round needs more than 562 hits below.
  Tally first = CompareQueries(1500, 7);
  ApplyChange();
  Tally second = CompareQueries(1500, 11);
  Step();
  Tally third = CompareQueries(1500, 13);
  const CollisionWorld::QueryCounts& after = cw().queryCounts();
  // Both kinds were met: answers with hits, and queries skipped (a fair share of them).
  for (const Tally& t : {first, second, third}) EXPECT_GT(t.hits, t.queries / 8);
  EXPECT_GT(after.cut - before.cut, (after.asked - before.asked) / 8);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, QueryCutChangeTest,
    ::testing::Values(
        Change{"nothing", [](auto&, auto&, auto&, auto&, auto&) {}},
        Change{"fence moved and turned",
               [](auto&, SceneObject& f, auto&, auto&, auto&) {
                 f.SetPosition({2.5f, 0.0f, -1.5f});
                 f.SetEulerAngles({0, 17, 0});
                 // Brings the move to the collision world at once, so the second round already
                 // meets the moved fence.
                 Physics::SyncTransforms();
               }},
        Change{"fence tilted, seen only at the next step",
               [](auto&, SceneObject& f, auto&, auto&, auto&) { f.SetEulerAngles({8, 0, 5}); }},
        Change{"fence rebuilt smaller",
               [](auto&, SceneObject& f, auto&, auto&, auto&) {
                 // Place still draws 27 to 33 from the centre, so many queries now fall where the
                 // old fence stood and the new one, at 24, does not.
                 f.GetComponent<MeshCollider>()->SetMesh(RingWall(24.0f, 60),
                                                         RingIndices(60));
               }},
        Change{"fence scaled",
               [](auto&, SceneObject& f, auto&, auto&, auto&) {
                 // Uneven scaling turns the ring into an ellipse reaching 33 along x and 27 along
                 // z, so one radius no longer describes it.
                 f.SetLocalScale({1.1f, 1.0f, 0.9f});
                 Physics::SyncTransforms();
               }},
        Change{"post widened and block grown",
               [](auto&, auto&, CapsuleCollider& p, BoxCollider& b, auto&) {
                 p.radius = 7.0f;
                 b.size = {9, 3, 4};
               }},
        Change{"crate moved onto the fence",
               [](auto&, auto&, auto&, auto&, SceneObject& c) { c.SetPosition({kRing - 0.3f, 0.5f, 0}); }},
        Change{"walls added inside the ring",
               [](QueryCutTest& t, auto&, auto&, auto&, auto&) {
                 // Colliders that did not exist in the first round, centred at x = -6, 0 and 6.
                 for (int i = 0; i < 3; ++i) {
                   SceneObject& w = t.Make("wall");
                   w.SetPosition({float(i) * 6.0f - 6.0f, 1.0f, 6.0f});
                   auto& box = w.AddComponent<BoxCollider>();
                   box.isStatic = true;
                   box.size = {4, 2, 0.3f};
                 }
               }},
        Change{"fence put on the crate layer, post switched off",
               [](auto&, SceneObject& f, CapsuleCollider& p, auto&, auto&) {
                 // With the post off as well, the fence layer holds nothing to hit, while the
                 // crate mask now finds the fence.
                 f.SetLayer(kCrateLayer);
                 p.SetEnabled(false);
               }}),
    testing_support::NamedBy<&Change::what>{});

// Standing in the open, a probe of a horse's size is told it is clear without any query; near
// the fence or the post it is not.
TEST_F(QueryCutTest, TheOpenCourseIsClearAndTheRailIsNot) {
  CollisionWorld::Query q{Physics::kDefaultRaycastLayers, TriggerQuery::Ignore, nullptr};
  for (float angle = 0.0f; angle < 6.28f; angle += 0.1f) {
    Vec3 out{std::cos(angle), 0.0f, std::sin(angle)};
    // The sphere reaches 28.8 from the centre, short of the panels at about 30. At height 1 its
    // lowest point is 0.3, so the ground does not count against it.
    EXPECT_TRUE(cw().SurelyClear(out * (kRing - 1.9f) + Vec3{0, 1, 0}, 0.7f, q)) << angle;
    // From 29.3 a reach of 0.7 just gets to the panels.
    EXPECT_FALSE(cw().SurelyClear(out * (kRing - 0.7f) + Vec3{0, 1, 0}, 0.7f, q)) << angle;
  }
  // The post's side is 0.5 away, within the reach of 0.6, and the sphere's lowest point at 0.4
  // keeps the ground out of it.
  EXPECT_FALSE(cw().SurelyClear(post->sceneObject().position() + Vec3{5.5f, 1, 0}, 0.6f, q));
  EXPECT_FALSE(cw().SurelyClear({0, 0.5f, 0}, 0.6f, q)) << "the ground is within reach";
  CollisionWorld::Query fenceOnly{LayerMask::Of(kFenceLayer), TriggerQuery::Ignore, nullptr};
  // Same place, but the mask drops the ground; the nearest collider on the fence layer is the
  // post, almost 4 away.
  EXPECT_TRUE(cw().SurelyClear({0, 0.5f, 0}, 0.6f, fenceOnly));
}

// A horse that runs into the ring fence, slides along it and turns away goes exactly the same
// way whether the world skips the queries it may skip or asks every one in full.
TEST_F(QueryCutTest, AHorseRunsTheSameWayWithAndWithoutSkippedQueries) {
  auto run = [&](bool cuts) {
    cw().SetQueryCuts(cuts);
    SceneObject& h = Create("horse");
    h.SetPosition({-10, 0, 5});
    h.SetEulerAngles({0, 20, 0});
    auto& a = h.AddComponent<AnimalController>();
    a.blockingLayers = Physics::kDefaultRaycastLayers;
    a.groundLayers = LayerMask::Of(Layers::kDefault);
    a.SetCustomSpeed({1.0f, 11.0f, 60.0f, 1.0f});
    std::vector<Vec3> path;
    for (int f = 0; f < 600; ++f) {
      // Straight ahead for 150 frames, a slight turn one way until frame 400, then a sharper turn
      // the other way.
      a.SetInputAxis({f < 150 ? 0.0f : f < 400 ? -0.2f : 0.6f, 0, 1});
      Step();
      path.push_back(h.position());
    }
    // The first horse must be gone before the second starts from the same spot, or the two runs
    // would not meet the same course.
    engine::Destroy(h);
    Step();
    return path;
  };
  std::uint64_t cutBefore = cw().queryCounts().cut;
  std::vector<Vec3> skipping = run(true);
  EXPECT_GT(cw().queryCounts().cut, cutBefore + 100);
  std::vector<Vec3> full = run(false);
  ASSERT_EQ(skipping.size(), full.size());
  // Stops at the first frame that differs, since every later position builds on it.
  for (std::size_t i = 0; i < full.size(); ++i) ASSERT_EQ(skipping[i], full[i]) << "frame " << i;
  float nearest = 1e9f;
  // Gap to the ring measured on the ground plane: a horse 29.5 from the centre is 0.5 from the
  // fence. Without coming close, the equal paths would say nothing about sliding along it.
  for (Vec3 p : full) nearest = std::min(nearest, kRing - glm::length(Vec2(p.x, p.z)));
  EXPECT_LT(nearest, 0.6f) << "the run must reach the fence";
}

}  // namespace
