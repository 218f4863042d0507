/*
 * Builds navigation meshes from colliders placed in a test world and checks the paths found across
 * them. Each scene is laid out first, then baked by a static Build, then queried by CalculatePath,
 * which reports through its return value, a status and a corner list. Failed queries and failed
 * builds are covered too.
 */
#include <gtest/gtest.h>

#include "engine/packages/navmesh/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class NavMeshTest : public TestWorld {
 protected:
  void Ground(Vec3 at, Vec2 size) {
    SceneObject& g = Create("ground");
    g.SetPosition(at);
    g.AddComponent<MeshCollider>().SetQuad(size);
  }
};

TEST_F(NavMeshTest, PathOverOpenGroundRunsStraightFromEndToEnd) {
  Ground({0, 0, 0}, {40, 40});
  ASSERT_TRUE(NavMesh::Build());
  NavPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-10, 0, 0}, {10, 0, 5}, path));
  EXPECT_EQ(path.status, NavPathStatus::Complete);
  ASSERT_EQ(path.corners.size(), 2u);
  EXPECT_NEAR(path.corners.front().x, -10.0f, 0.3f);
  EXPECT_NEAR(path.corners.back().z, 5.0f, 0.3f);
}

TEST_F(NavMeshTest, AWallMakesThePathGoRoundIt) {
  Ground({0, 0, 0}, {40, 40});
  SceneObject& wall = Create("wall");
  // Centred at z -4, the wall meets the ground's edge at z -20, leaving only the gap from z 12 to
  // 20.
  wall.SetPosition({0, 1, -4});
  auto& b = wall.AddComponent<BoxCollider>();
  b.size = {1, 2, 32};  // from z -20 to 12: the way round is past its end at z 12
  b.isStatic = true;
  ASSERT_TRUE(NavMesh::Build());
  NavPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, path));
  // Start, end and at least one bend between them.
  EXPECT_GE(path.corners.size(), 3u);
  bool pastTheEnd = false;
  for (Vec3 c : path.corners) pastTheEnd |= c.z > 12.0f;
  EXPECT_TRUE(pastTheEnd);
}

TEST_F(NavMeshTest, UnconnectedPartsAndEndsOffTheMeshHaveNoPath) {
  Ground({0, 0, 0}, {20, 20});
  // The first quad ends at x 10 and this one starts at x 30, so nothing joins them.
  Ground({40, 0, 0}, {20, 20});
  ASSERT_TRUE(NavMesh::Build());
  NavPath path;
  EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {40, 0, 0}, path));
  EXPECT_EQ(path.status, NavPathStatus::Partial);
  EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {0, 0, 200}, path));
  EXPECT_EQ(path.status, NavPathStatus::Invalid);
  // The path object is reused, so no corners may linger from the earlier query.
  EXPECT_TRUE(path.corners.empty());
}

TEST_F(NavMeshTest, NoMeshNoGroundOrBadTrianglesGiveNoPathAndNoCrash) {
  NavPath path;
  EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 0}, path));
  LogCapture log;
  EXPECT_FALSE(NavMesh::Build());
  EXPECT_TRUE(log.Contains("Navigation mesh not built"));
  // Three vertices allow indices 0 to 2, so 7 must be refused.
  EXPECT_FALSE(NavMesh::Build({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 7}));
  EXPECT_TRUE(log.Contains("out of range"));
  EXPECT_FALSE(NavMesh::isBuilt());
}

}  // namespace
