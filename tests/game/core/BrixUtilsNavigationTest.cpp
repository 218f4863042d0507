/*
 * Lays flat quads of ground, builds a navigation mesh over them and checks the distances measured
 * along it. The mesh is built after the ground is placed, because every distance is then asked of
 * that mesh.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Collider.h"
#include "game/core/BrixUtils.h"
#include "support/TestWorld.h"

using namespace engine;
using BRIXTOOLS::Utils::BrixUtils;

namespace {

class NavigationDistanceTest : public TestWorld {
 protected:
  void Ground(Vec3 at, Vec2 size) {
    SceneObject& g = Create("ground");
    g.SetPosition(at);
    g.AddComponent<MeshCollider>().SetQuad(size);
  }
};

TEST_F(NavigationDistanceTest, SumsTheLegsOfThePathOnAConnectedMesh) {
  Ground({0, 0, 0}, {30, 30});
  // An L of ground: the way from one arm to the other bends at the corner.
  Ground({0, 0, 35}, {30, 40});
  // Covers x -55 to -15 and z 35 to 55, so it meets the second quad along the edge x = -15.
  Ground({-35, 0, 45}, {40, 20});
  ASSERT_TRUE(NavMesh::Build());
  EXPECT_NEAR(BrixUtils::GetNavigationDistance({-5, 0, 0}, {5, 0, 0}), 10.0f, 0.3f);
  NavPath path;
  float bent = BrixUtils::GetNavigationDistance({0, 0, 0}, {-40, 0, 45}, path);
  float sum = 0.0f;
  for (std::size_t i = 1; i < path.corners.size(); ++i) sum += Distance(path.corners[i - 1], path.corners[i]);
  EXPECT_GE(path.corners.size(), 3u);
  EXPECT_FLOAT_EQ(bent, sum);
  // The straight line is about 60.2 long and leaves the ground inside the bend, so a path that
  // stays on the mesh must be longer.
  EXPECT_GT(bent, Distance({0, 0, 0}, {-40, 0, 45}));
  EXPECT_NEAR(BrixUtils::GetNavigationDistance({3, 0, 3}, {3, 0, 3}), 0.0f, 1e-3f);
}

TEST_F(NavigationDistanceTest, UnconnectedPartsArePositiveInfinity) {
  Ground({0, 0, 0}, {20, 20});
  Ground({50, 0, 0}, {20, 20});
  ASSERT_TRUE(NavMesh::Build());
  float d = BrixUtils::GetNavigationDistance({0, 0, 0}, {50, 0, 0});
  EXPECT_TRUE(std::isinf(d) && d > 0.0f);
}

}  // namespace
