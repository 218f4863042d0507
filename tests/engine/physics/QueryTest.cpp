/*
 * Checks the answers of ray and sphere casts against small scenes whose hit points can be worked
 * out by hand. The fixture's helpers place a flat ground or an axis-aligned box and hand back the
 * collider, a test casts through the static Physics calls, and the hit is compared by distance,
 * point, normal or collider address. Casts read the current world, so what a test changes between
 * two of them matters: layers, enabling and destruction count at the very next cast, while the
 * tests that move an object first sync transforms or step a frame.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/physics/CollisionWorld.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"
#include "support/CaseNames.h"

using namespace engine;

namespace {

class QueryTest : public TestWorld {
 protected:
  // Lays a 100 by 100 quad at height y on the layer a new object starts with. The returned
  // reference lets a test compare the hit's collider by address.
  MeshCollider& Ground(float y = 0.0f) {
    SceneObject& g = Create("ground");
    g.SetPosition({0, y, 0});
    auto& m = g.AddComponent<MeshCollider>();
    m.SetQuad({100, 100});
    return m;
  }
  // The position is the box's middle, so with the default size of 1 a box at z 5 shows its near
  // face at 4.5. Most expected distances below rest on that half unit.
  BoxCollider& Box(const char* name, Vec3 at, int layer = 0, Vec3 size = Vec3(1.0f)) {
    SceneObject& o = Create(name);
    o.SetLayer(layer);
    o.SetPosition(at);
    auto& b = o.AddComponent<BoxCollider>();
    b.size = size;
    return b;
  }
};

TEST_F(QueryTest, RayDownOntoGroundGivesPointNormalAndDistance) {
  MeshCollider& g = Ground(1.0f);
  // From y 6 straight down to the ground at y 1 makes a distance of 5, and x stays 3.
  auto hit = Physics::Raycast({3, 6, -2}, {0, -1, 0}, 10.0f);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 5.0f, 1e-3f);
  EXPECT_NEAR(hit->point.y, 1.0f, 1e-3f);
  EXPECT_NEAR(hit->point.x, 3.0f, 1e-3f);
  EXPECT_NEAR(hit->normal.y, 1.0f, 1e-3f);
  EXPECT_EQ(hit->collider, &g);
}

// The near box is created second of three, so neither the first nor the last one made is the right
// answer. Distance is measured in world units, not in multiples of the direction: 4.5, where
// counting in steps of the length-2 direction would give 2.25.
TEST_F(QueryTest, RayReturnsTheClosestOfSeveralColliders) {
  Box("far", {0, 0, 10});
  BoxCollider& near = Box("near", {0, 0, 5});
  Box("behind", {0, 0, -5});
  auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 2}, 100.0f);  // direction need not be unit length
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &near);
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
}

// A mask that picks out a few colliders is answered from those alone; a change of layer counts
// at once, in the same frame, and a mask over many colliders gives the closest just the same.
TEST_F(QueryTest, RaysFollowLayerChangesAtOnceAndFindTheClosestAmongMany) {
  Ground();
  BoxCollider& crate = Box("crate", {0, 2, 0}, 5);
  // Each call casts afresh from y 10, so the same line can be asked again with another mask or
  // after a layer change.
  auto down = [](std::uint32_t mask) { return Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20.0f, mask); };
  ASSERT_TRUE(down(1u << 5));
  EXPECT_EQ(down(1u << 5)->collider, &crate);
  EXPECT_NEAR(down(1u << 0)->point.y, 0.0f, 1e-3f);
  // No sync or step follows, so the casts below see the new layer only if the change reaches the
  // query by itself.
  crate.sceneObject().SetLayer(6);
  EXPECT_FALSE(down(1u << 5));
  ASSERT_TRUE(down(1u << 6));
  EXPECT_EQ(down(1u << 6)->collider, &crate);

  // Boxes from z 16 down to z 4, farthest first. The closest of them has its face at 3.5, still
  // behind the face at 2.5 of the box added next.
  for (int i = 8; i >= 2; --i) Box("row", {0, 0, float(i) * 2.0f}, 7);
  BoxCollider& nearest = Box("nearest", {0, 0, 3}, 7);
  auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50.0f, 1u << 7);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &nearest);
}

// One row of the mask table. Only the near box varies; the far one stays a solid box on layer 3,
// so "far" means the near box was passed through rather than blocking the cast.
struct MaskCase {
  const char* what;
  int nearLayer;
  std::uint32_t mask;
  TriggerQuery triggers;
  bool nearIsTrigger;
  const char* expect;  // name of the object hit, "" for none
};
void PrintTo(const MaskCase& c, std::ostream* out) { *out << c.what; }

class QueryMaskTest : public QueryTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(QueryMaskTest, RayAndSphereCastHonourMasksLayersAndTriggers) {
  const MaskCase& c = GetParam();
  BoxCollider& near = Box("near", {0, 0, 5}, c.nearLayer);
  near.isTrigger = c.nearIsTrigger;
  Box("far", {0, 0, 10}, 3);
  // Both kinds of cast run over the same line and must name the same object.
  for (int sphere = 0; sphere < 2; ++sphere) {
    SCOPED_TRACE(sphere ? "sphere cast" : "ray");
    auto hit = sphere ? Physics::SphereCast({0, 0, 0}, 0.25f, {0, 0, 1}, 50.0f, c.mask, c.triggers)
                      : Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50.0f, c.mask, c.triggers);
    // Held as a std::string so that the comparison with expect goes by characters, not by pointer.
    std::string got = hit ? hit->collider->sceneObject().name() : "";
    EXPECT_EQ(got, c.expect) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QueryMaskTest,
    ::testing::Values(
        MaskCase{"default mask sees layer 0", 0, Physics::kDefaultRaycastLayers, TriggerQuery::Ignore, false, "near"},
        MaskCase{"default mask skips the ignore-raycast layer", Layers::kIgnoreRaycast,
                 Physics::kDefaultRaycastLayers, TriggerQuery::Ignore, false, "far"},
        MaskCase{"all layers include it", Layers::kIgnoreRaycast, Physics::kAllLayers, TriggerQuery::Ignore, false,
                 "near"},
        MaskCase{"a mask of only layer 3", 0, LayerMask::Of(3), TriggerQuery::Ignore, false, "far"},
        MaskCase{"an empty mask hits nothing", 0, 0u, TriggerQuery::Ignore, false, ""},
        MaskCase{"triggers are skipped by default", 0, Physics::kAllLayers, TriggerQuery::Ignore, true, "far"},
        MaskCase{"triggers are hit when asked", 0, Physics::kAllLayers, TriggerQuery::Hit, true, "near"}),
    testing_support::NamedBy<&MaskCase::what>{});

TEST_F(QueryTest, LengthLimitsTheQuery) {
  Box("box", {0, 0, 5});  // near face at 4.5
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.4f));
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.6f));
  // A sphere of radius 0.5 touches the face after 4.0.
  EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 3.9f));
  // The distance is how far the sphere's centre travels, 4.5 - 0.5 = 4.0, while the point lies on
  // the box's face at 4.5.
  auto hit = Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 4.1f);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 4.0f, 1e-2f);
  EXPECT_NEAR(hit->point.z, 4.5f, 1e-2f);
}

TEST_F(QueryTest, SphereCastMeetsWhatARayPassesBy) {
  Box("post", {0.9f, 0, 5});  // its side face is 0.4 off the ray's line
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20.0f));
  // The sphere overlaps the post by 0.1 sideways and meets its front edge, not its face. The
  // centre is then sqrt(0.5² - 0.4²) = 0.3 short of z 4.5, at about 4.2, hence the bounds below.
  auto hit = Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 20.0f);
  ASSERT_TRUE(hit);
  EXPECT_GT(hit->distance, 4.0f);
  EXPECT_LT(hit->distance, 4.5f);
}

TEST_F(QueryTest, SphereStartingInsideMayLeaveButNotGoDeeper) {
  // The wall's face is at z 0.5, so a sphere of radius 0.5 centred at z 0.6 starts 0.4 deep in it.
  Box("wall", {0, 0, 0}, 0, {4, 4, 1});
  EXPECT_FALSE(Physics::SphereCast({0, 0, 0.6f}, 0.5f, {0, 0, 1}, 5.0f));  // moving out of it
  EXPECT_TRUE(Physics::SphereCast({0, 0, 0.6f}, 0.5f, {0, 0, -1}, 5.0f));  // moving into it
}

TEST_F(QueryTest, BadQueriesFindNothing) {
  // The box is within reach of a proper cast, so each miss below comes from the bad argument: no
  // direction, a zero or negative length, or a zero radius.
  Box("box", {0, 0, 5});
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, 10.0f));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 0.0f));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, -3.0f));
  EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.0f, {0, 0, 1}, 10.0f));
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));  // no length: endless
}

TEST_F(QueryTest, MovedObjectsAreSeenAfterASyncOrTheNextFrame) {
  BoxCollider& b = Box("box", {0, 0, 5});
  b.sceneObject().SetPosition({0, 0, 8});
  Physics::SyncTransforms();
  auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20.0f);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 7.5f, 1e-3f);

  // No explicit sync this time: the frame run by Step must carry the move over, giving 12 - 0.5 =
  // 11.5.
  b.sceneObject().SetPosition({0, 0, 12});
  Step();
  hit = Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20.0f);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 11.5f, 1e-3f);
}

TEST_F(QueryTest, ScaleRotationAndCentreShapeTheCollider) {
  BoxCollider& b = Box("box", {0, 0, 10});
  b.center = {0, 0, 1};  // local; scaled by 2 below, so 2 units toward the ray's origin after the turn
  b.sceneObject().SetLocalScale(Vec3(2.0f));
  b.sceneObject().SetEulerAngles({0, 180, 0});
  Physics::SyncTransforms();
  // Each part of the transform shows in the result: without the turn the distance would be 11, and
  // with the centre left unscaled it would be 8.
  auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20.0f);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 7.0f, 1e-3f);  // centre at z 8, half size 1
}

TEST_F(QueryTest, InactiveDisabledAndDestroyedCollidersAreNotHit) {
  BoxCollider& a = Box("a", {0, 0, 3});
  BoxCollider& b = Box("b", {0, 0, 6});
  Box("c", {0, 0, 9});
  a.SetEnabled(false);
  b.sceneObject().SetActive(false);
  // Both a and b stand in front of c, so hitting c proves that a disabled collider and an inactive
  // object are each passed over.
  auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->sceneObject().name(), "c");
  // The cast right after this must already miss, before any step has run.
  Destroy(hit->collider->sceneObject());
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20.0f));
  a.SetEnabled(true);
  EXPECT_EQ(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20.0f)->collider, &a);
  // After a full frame the world counts a alone: b is still inactive and c is gone.
  Step();
  EXPECT_EQ(CollisionWorld::Current().colliderCount(), 1u);
}

TEST_F(QueryTest, CapsuleAndSphereShapes) {
  SceneObject& o = Create("cap");
  o.SetPosition({0, 0, 5});
  auto& cap = o.AddComponent<CapsuleCollider>();
  cap.radius = 0.5f;
  cap.height = 4.0f;
  // The top is met at y 2, half of the height of 4, so the height includes the round caps. Were
  // they added on top, it would be 2.5.
  auto top = Physics::Raycast({0, 10, 5}, {0, -1, 0}, 20.0f);
  ASSERT_TRUE(top);
  EXPECT_NEAR(top->point.y, 2.0f, 1e-2f);
  SceneObject& s = Create("ball");
  s.SetPosition({0, 0, -5});
  s.AddComponent<SphereCollider>().radius = 1.0f;
  // Cast the other way, clear of the capsule: the ball's near side is at 5 - 1 = 4.
  auto side = Physics::Raycast({0, 0, 0}, {0, 0, -1}, 20.0f);
  ASSERT_TRUE(side);
  EXPECT_NEAR(side->distance, 4.0f, 1e-2f);
}

}  // namespace
