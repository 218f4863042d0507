#pragma once
// A convex shape swept against a triangle mesh collider, answered as Bullet's world sweep answers
// it for that collider: the same walk of the mesh's tree from the same sweep put on the mesh's
// frame, and Bullet's own sweep of each triangle handed on, in the walk's order, with one thing
// left out: a triangle the shape surely comes nowhere near on its way (its sweep would report
// nothing) is not swept. Most triangles the walk hands on are of that kind: the ground under a
// horse's probe, the far half of a fence panel.

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

namespace engine {

// `reach`: every point of the shape lies within it of the shape's centre (a sphere's radius).
void SweepMesh(const btConvexShape& shape, btScalar reach, const btTransform& from, const btTransform& to,
               const btCollisionObject& object, btCollisionWorld::ConvexResultCallback& cb);

// Whether the segment from a to b surely stays farther than `keep` from the triangle: some axis
// (its normal or the outward normal of an edge in its plane) holds the whole segment more than
// `keep` beyond the triangle. False says nothing either way.
bool SurelyApart(const btVector3* triangle, const btVector3& a, const btVector3& b, btScalar keep);

}  // namespace engine
