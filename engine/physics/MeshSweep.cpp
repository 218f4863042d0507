#include "engine/physics/MeshSweep.h"

#include <cmath>

namespace engine {
namespace {

// Kept on top of the shape's reach and the triangles' margin before a triangle is left out: far
// above what Bullet's sweep of a triangle reports a hit within (a millimetre of touching, worked
// out by an iterative closest-point search) and the rounding of the test below.
constexpr btScalar kTriangleSafety = 0.005f;

struct Dvec {
  double x, y, z;
};
Dvec D(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Dvec Sub(Dvec a, Dvec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double Dot(Dvec a, Dvec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Dvec Cross(Dvec a, Dvec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// Both ends more than `keep` beyond the plane through p with normal n (not unit), on one side.
bool Beyond(Dvec n, Dvec p, Dvec a, Dvec b, double keep) {
  double len = std::sqrt(Dot(n, n));
  if (!(len > 0.0)) return false;
  double limit = keep * len;
  double da = Dot(n, Sub(a, p)), db = Dot(n, Sub(b, p));
  return (da > limit && db > limit) || (da < -limit && db < -limit);
}

// What Bullet's per-collider sweep does for a mesh, with the triangle test above in front of its
// triangle sweep. The bridge to the result callback is Bullet's: a hit is handed on when it is no
// farther than the closest so far.
struct Bridge : btTriangleConvexcastCallback {
  Bridge(const btConvexShape& shape, const btTransform& from, const btTransform& to, const btTransform& where,
         btScalar margin, btCollisionWorld::ConvexResultCallback& cb, const btCollisionObject& object,
         const btVector3& a, const btVector3& b, btScalar keep)
      : btTriangleConvexcastCallback(&shape, from, to, where, margin), cb(cb), object(object), a(a), b(b),
        keep(keep) {}

  void processTriangle(btVector3* triangle, int partId, int triangleIndex) override {
    if (SurelyApart(triangle, a, b, keep)) return;
    btTriangleConvexcastCallback::processTriangle(triangle, partId, triangleIndex);
  }

  btScalar reportHit(const btVector3& normal, const btVector3& point, btScalar fraction, int partId,
                     int triangleIndex) override {
    if (!(fraction <= cb.m_closestHitFraction)) return fraction;
    btCollisionWorld::LocalShapeInfo shapeInfo{partId, triangleIndex};
    btCollisionWorld::LocalConvexResult result(&object, &shapeInfo, normal, point, fraction);
    return cb.addSingleResult(result, true);
  }

  btCollisionWorld::ConvexResultCallback& cb;
  const btCollisionObject& object;
  btVector3 a, b;  // the sweep's centre line on the mesh's frame
  btScalar keep;
};

}  // namespace

bool SurelyApart(const btVector3* triangle, const btVector3& a, const btVector3& b, btScalar keep) {
  Dvec t[3] = {D(triangle[0]), D(triangle[1]), D(triangle[2])};
  Dvec da = D(a), db = D(b);
  Dvec n = Cross(Sub(t[1], t[0]), Sub(t[2], t[0]));
  if (Beyond(n, t[0], da, db, keep)) return true;
  for (int i = 0; i < 3; ++i) {
    Dvec p = t[i], q = t[(i + 1) % 3], r = t[(i + 2) % 3];
    Dvec out = Cross(Sub(q, p), n);  // in the plane, square to the edge
    double side = Dot(out, Sub(r, p));
    if (side == 0.0) continue;  // no area: no side to speak of
    if (side > 0.0) out = {-out.x, -out.y, -out.z};
    double len = std::sqrt(Dot(out, out));
    double limit = double(keep) * len;
    if (Dot(out, Sub(da, p)) > limit && Dot(out, Sub(db, p)) > limit) return true;
  }
  return false;
}

void SweepMesh(const btConvexShape& shape, btScalar reach, const btTransform& from, const btTransform& to,
               const btCollisionObject& object, btCollisionWorld::ConvexResultCallback& cb) {
  auto& mesh = *static_cast<btBvhTriangleMeshShape*>(const_cast<btCollisionShape*>(object.getCollisionShape()));
  const btTransform& where = object.getWorldTransform();
  // The sweep on the mesh's frame, worked as Bullet works it.
  btTransform toLocal = where.inverse();
  btVector3 fromLocal = toLocal * from.getOrigin();
  btVector3 toLocalEnd = toLocal * to.getOrigin();
  btTransform turn(toLocal.getBasis() * to.getBasis());
  Bridge bridge(shape, from, to, where, mesh.getMargin(), cb, object, fromLocal, toLocalEnd,
                reach + mesh.getMargin() + kTriangleSafety);
  bridge.m_hitFraction = cb.m_closestHitFraction;
  bridge.m_allowedPenetration = 0.0f;
  btVector3 boxMin, boxMax;
  shape.getAabb(turn, boxMin, boxMax);
  mesh.performConvexcast(&bridge, fromLocal, toLocalEnd, boxMin, boxMax);
}

}  // namespace engine
