#include "engine/physics/MeshRay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "support/CaseNames.h"

using engine::MeshRay;

// A ray a small mesh answers itself must give, to the last bit, what Bullet's ray test gives:
// the same hit or miss, fraction, normal and point. Every case throws many rays at a mesh placed
// somewhere in the world: straight down onto it as the horses' ground probe does, at its
// vertices and along its edges (where two triangles tie), from every side, and just off its
// border, where Bullet's tree leaves the triangles out.

namespace {

struct MeshCase {
  std::string name;
  std::vector<btScalar> vertices;  // x y z a vertex
  std::vector<int> indices;
  btVector3 origin{0, 0, 0};
  btQuaternion turn = btQuaternion::getIdentity();
};

// The course ground: a flat square as the course builder lays it (edge in metres).
MeshCase Ground(const std::string& name, float edge, btVector3 origin = {0, 0, 0},
                btQuaternion turn = btQuaternion::getIdentity()) {
  float h = edge * 0.5f;
  return {name, {-h, 0, -h, h, 0, -h, h, 0, h, -h, 0, h}, {0, 2, 1, 0, 3, 2}, origin, turn};
}

// A low tent of eight triangles round a peak, none of them level: neighbours meet at an angle.
MeshCase Tent(const std::string& name, btVector3 origin, btQuaternion turn) {
  std::vector<btScalar> v{0, 1.5f, 0};
  for (int i = 0; i < 8; ++i) {
    float a = 0.785398f * float(i);
    v.insert(v.end(), {6.0f * std::cos(a), 0.3f * float(i % 3), 6.0f * std::sin(a)});
  }
  std::vector<int> idx;
  for (int i = 0; i < 8; ++i) idx.insert(idx.end(), {0, 1 + i, 1 + (i + 1) % 8});
  return {name, v, idx, origin, turn};
}

void PrintTo(const MeshCase& c, std::ostream* os) { *os << c.name; }

std::vector<MeshCase> Cases() {
  return {
      Ground("SmallYard", 40.0f),
      Ground("OvalCourseGround", 431.0f),
      Ground("LongCourseGround", 1340.0f, {12.5f, 0.0f, -30.25f}),
      Ground("RaisedAndTurnedGround", 600.0f, {-3.0f, 2.75f, 8.0f}, btQuaternion(btVector3(0, 1, 0), 0.7f)),
      Ground("TiltedGround", 300.0f, {0, 0, 0}, btQuaternion(btVector3(1, 0, 0.3f).normalized(), 0.2f)),
      Tent("Tent", {5, 0, -7}, btQuaternion::getIdentity()),
      Tent("TurnedTent", {-40, 3, 25}, btQuaternion(btVector3(0.2f, 1, -0.1f).normalized(), 2.1f)),
  };
}

class MeshRayTest : public ::testing::TestWithParam<MeshCase> {
 protected:
  void SetUp() override {
    const MeshCase& c = GetParam();
    vertices = c.vertices;
    indices = c.indices;
    mesh = std::make_unique<btTriangleIndexVertexArray>(int(indices.size() / 3), indices.data(), 3 * int(sizeof(int)),
                                                        int(vertices.size() / 3), vertices.data(),
                                                        3 * int(sizeof(btScalar)));
    shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
    where = btTransform(c.turn, c.origin);
    object.setCollisionShape(shape.get());
    object.setWorldTransform(where);
    ASSERT_TRUE(ray.Set(*shape, vertices, indices));
  }

  btVector3 Corner(int i) const { return where * btVector3(vertices[3 * i], vertices[3 * i + 1], vertices[3 * i + 2]); }

  // Bullet's answer, and the mesh's (Bullet's again where the mesh is unsure), compared bit for
  // bit; counts how the mesh answered.
  MeshRay::Answer Compare(const btVector3& from, const btVector3& to, const std::string& what) {
    btCollisionWorld::ClosestRayResultCallback bullet(from, to);
    btTransform a, b;
    a.setIdentity();
    a.setOrigin(from);
    b.setIdentity();
    b.setOrigin(to);
    btCollisionWorld::rayTestSingle(a, b, &object, shape.get(), where, bullet);

    btCollisionWorld::ClosestRayResultCallback mine(from, to);
    MeshRay::Hit h;
    MeshRay::Answer answer = ray.Cast(where, from, to, mine.m_closestHitFraction, h);
    switch (answer) {
      case MeshRay::Answer::Missed: ++missed; break;
      case MeshRay::Answer::Unsure:
        ++unsure;
        btCollisionWorld::rayTestSingle(a, b, &object, shape.get(), where, mine);
        break;
      case MeshRay::Answer::Hit: {
        ++answered;
        btCollisionWorld::LocalShapeInfo info{0, h.triangle};
        btCollisionWorld::LocalRayResult r(&object, &info, where.getBasis() * h.normalLocal, h.fraction);
        mine.addSingleResult(r, true);
        break;
      }
    }
    EXPECT_EQ(bullet.hasHit(), mine.hasHit()) << what;
    if (!bullet.hasHit() || !mine.hasHit()) return answer;
    ++hits;
    auto same = [](const btVector3& x, const btVector3& y) { return std::memcmp(x.m_floats, y.m_floats, 12) == 0; };
    EXPECT_EQ(std::memcmp(&bullet.m_closestHitFraction, &mine.m_closestHitFraction, sizeof(btScalar)), 0) << what;
    EXPECT_TRUE(same(bullet.m_hitNormalWorld, mine.m_hitNormalWorld)) << what;
    EXPECT_TRUE(same(bullet.m_hitPointWorld, mine.m_hitPointWorld)) << what;
    return answer;
  }

  std::vector<btScalar> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> mesh;
  std::unique_ptr<btBvhTriangleMeshShape> shape;
  btTransform where;
  btCollisionObject object;
  MeshRay ray;
  int hits = 0, missed = 0, unsure = 0, answered = 0;
};

TEST_P(MeshRayTest, AnswersEveryRayAsBulletDoes) {
  std::mt19937 rng(20261225);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f), pm(-1.0f, 1.0f);
  btVector3 lo(1e30f, 1e30f, 1e30f), hi(-1e30f, -1e30f, -1e30f);
  int corners = int(vertices.size() / 3);
  for (int i = 0; i < corners; ++i) {
    lo.setMin(Corner(i));
    hi.setMax(Corner(i));
  }
  btVector3 up = where.getBasis() * btVector3(0, 1, 0);
  btVector3 size = hi - lo;
  // A point on the mesh: a random mix of a triangle's corners, sometimes on an edge or a corner.
  auto onMesh = [&](int kind) {
    std::size_t t = std::size_t(rng() % (indices.size() / 3));
    btVector3 p0 = Corner(indices[3 * t]), p1 = Corner(indices[3 * t + 1]), p2 = Corner(indices[3 * t + 2]);
    float u = unit(rng), v = unit(rng);
    if (u + v > 1.0f) u = 1.0f - u, v = 1.0f - v;
    if (kind == 1) v = 0.0f;                 // on an edge
    if (kind == 2) u = float(rng() % 2), v = 0.0f;  // on a corner
    return p0 + (p1 - p0) * u + (p2 - p0) * v;
  };
  int probes = 0, probesUnsure = 0;  // straight down onto a point inside a triangle
  for (int i = 0; i < 20000; ++i) {
    int kind = i % 10;
    btVector3 from, to;
    if (kind < 6) {
      // The ground probe: from a metre above a point on the mesh to three below it.
      btVector3 at = onMesh(kind % 3);
      from = at + up * (0.2f + 2.0f * unit(rng));
      to = at - up * (0.5f + 3.0f * unit(rng));
    } else if (kind < 8) {
      // From anywhere round the mesh toward a point on it, or past it.
      btVector3 at = onMesh(kind % 3);
      from = lo + btVector3(unit(rng) * size.x(), unit(rng) * size.y(), unit(rng) * size.z()) +
             btVector3(pm(rng), pm(rng), pm(rng)) * 20.0f;
      to = from + (at - from) * (0.5f + 1.5f * unit(rng));
    } else {
      // Down just inside or outside the mesh's border, where its tree culls.
      btVector3 at = lo + btVector3(unit(rng) * size.x(), 0.0f, unit(rng) * size.z());
      int side = int(rng() % 4);
      float off = 0.3f * pm(rng);
      if (side == 0) at.setX(lo.x() + off);
      if (side == 1) at.setX(hi.x() + off);
      if (side == 2) at.setZ(lo.z() + off);
      if (side == 3) at.setZ(hi.z() + off);
      at.setY(0.5f * (lo.y() + hi.y()));
      from = at + up * 3.0f;
      to = at - up * 3.0f;
    }
    MeshRay::Answer answer = Compare(from, to, "ray " + std::to_string(i));
    if (HasFailure()) return;
    if (kind == 0 || kind == 3) {
      ++probes;
      probesUnsure += answer == MeshRay::Answer::Unsure;
    }
  }
  // Most rays hit; the mesh answers nearly every probe itself (the unsure ones are near its
  // border), and says itself when a ray misses.
  EXPECT_GT(hits, 12000);
  EXPECT_LT(probesUnsure * 50, probes);
  EXPECT_GT(answered, 4000);
  EXPECT_GT(unsure, 0);
  EXPECT_GT(missed, 0);
}

INSTANTIATE_TEST_SUITE_P(Meshes, MeshRayTest, ::testing::ValuesIn(Cases()),
                         testing_support::NamedBy<&MeshCase::name>());

TEST(MeshRaySetTest, LeavesLargeMeshesToBullet) {
  std::vector<btScalar> v;
  std::vector<int> idx;
  for (int i = 0; i <= 17; ++i) v.insert(v.end(), {float(i), 0, 0, float(i), 0, 1});
  for (int i = 0; i < 17; ++i) idx.insert(idx.end(), {2 * i, 2 * i + 2, 2 * i + 1});
  btTriangleIndexVertexArray mesh(17, idx.data(), 3 * int(sizeof(int)), int(v.size() / 3), v.data(),
                                  3 * int(sizeof(btScalar)));
  btBvhTriangleMeshShape shape(&mesh, true);
  MeshRay ray;
  EXPECT_FALSE(ray.Set(shape, v, idx));
  EXPECT_FALSE(ray.ready());
}

}  // namespace
