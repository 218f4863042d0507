#include "engine/physics/CollisionWorld.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/physics/BroadphaseWalk.h"
#include "engine/physics/DistanceBound.h"
#include "engine/physics/MeshRay.h"
#include "engine/physics/MeshSweep.h"
#include "engine/scene/FaultBarrier.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

constexpr float kLongestQuery = 1.0e6f;  // an "endless" query still needs an end point
constexpr float kTouching = 0.02f;  // contact offset: manifold points closer than this count as touching
constexpr float kLongestSweep = 25.0f;  // a move longer than this between two steps is a placement
constexpr float kBoxLead = 2.0f;  // a moving collider's broadphase box reaches this many half sizes ahead
// Kept between a query's reach and the nearest a collider may be before the query is skipped:
// well above every margin Bullet adds round a shape (4 cm on triangles, 2 cm of contact
// distance) and the rounding of the bounds.
constexpr float kBoundSafety = 0.2f;
// Kept on top of the safety when a remembered bound is used: the rounding of taking the way the
// point went off it.
constexpr float kMemoRounding = 1e-3f;
// Kept between the distance two shapes are surely apart and the distance at which Bullet would
// record a point for them: far above the rounding of a distance worked out from poses within a
// few hundred metres of the origin.
constexpr float kPairSafety = 0.05f;

btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// The world's entry for one collider.
struct Proxy {
  Collider* collider = nullptr;
  std::uint32_t serial = 0;  // stable key of pairs, never reused
  btCollisionObject object;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleIndexVertexArray> mesh;
  std::vector<btScalar> meshVertices;
  std::vector<int> meshIndices;
  DistanceBound bound;  // how near a point may be to the shape
  MeshRay ray;          // rays on a small mesh, without Bullet's walk
  ColliderShape kind = ColliderShape::Box;
  Vec4 dims{-1.0f};  // the shape values the current shape was built from
  Vec3 scale{0.0f};
  bool isStatic = false;
  int layer = 0;      // the layer its broadphase pairs were filtered by
  bool fresh = true;  // joined since the last sync
  btTransform lastStep;  // where it stood at the last step, for sweeping
  bool stepped = false;  // lastStep holds a place
  float sweepReach = 0.0f;  // a move within this (the shape's smallest half size) needs no sweep
  float keepWithin = 0.0f;  // Bullet keeps a pair's contact points only this near (its shape's say)
  // The object's pose and the collider's centre it was last placed by: a collider that has not
  // moved since needs no new place.
  std::uint64_t placedPose = ~0ull;
  Vec3 placedCenter{0.0f};
  std::uint64_t placements = 0;  // bumped whenever it is placed elsewhere or given a new shape
  // The broadphase box was last set from the placement above, so handing it the very same box
  // again does what placing it anew would (false after it joined, when Bullet boxed it itself).
  bool boxed = false;
};

Proxy* ProxyOf(const btCollisionObject* o) { return static_cast<Proxy*>(o->getUserPointer()); }

bool SameBody(const SceneObject& a, const SceneObject& b) {
  return &a == &b || a.IsDescendantOf(b) || b.IsDescendantOf(a);
}

Vec4 DimsOf(const Collider& c) {
  switch (c.shape()) {
    case ColliderShape::Box: return Vec4(static_cast<const BoxCollider&>(c).size, 0.0f);
    case ColliderShape::Sphere: return Vec4(static_cast<const SphereCollider&>(c).radius, 0, 0, 0);
    case ColliderShape::Capsule: {
      auto& k = static_cast<const CapsuleCollider&>(c);
      return Vec4(k.radius, k.height, 0, 0);
    }
    case ColliderShape::Mesh:
      return Vec4(static_cast<float>(static_cast<const MeshCollider&>(c).meshVersion()), 0, 0, 0);
  }
  return Vec4(0.0f);
}

// Pairs of static colliders, of parts of one body and of layers that do not collide never meet:
// the layer matrix is asked before any contact is computed, not after.
struct PairFilter : btOverlapFilterCallback {
  const std::uint32_t* matrix = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    Proxy* a = ProxyOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    Proxy* b = ProxyOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (!a || !b || !a->collider || !b->collider) return false;
    if (a->isStatic && b->isStatic) return false;
    if (a->layer < 0 || a->layer > 31 || b->layer < 0 || b->layer > 31) return false;
    if (!((matrix[a->layer] >> b->layer) & 1u)) return false;
    return !SameBody(a->collider->sceneObject(), b->collider->sceneObject());
  }
};

// A convex shape as a core (a box, a segment or a point, in the shape's own frame) and a radius:
// every point of the shape lies within the radius of the core.
struct Core {
  btVector3 half;  // the core's half sizes
  btScalar radius;
};

std::optional<Core> CoreOf(const btCollisionShape& s) {
  switch (s.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      // Bullet's box is rounded inside these sizes by its margin.
      return Core{static_cast<const btBoxShape&>(s).getHalfExtentsWithMargin(), 0.0f};
    case SPHERE_SHAPE_PROXYTYPE: return Core{btVector3(0, 0, 0), static_cast<const btSphereShape&>(s).getRadius()};
    case CAPSULE_SHAPE_PROXYTYPE: {
      auto& c = static_cast<const btCapsuleShape&>(s);
      btVector3 half(0, 0, 0);
      half[c.getUpAxis()] = c.getHalfHeight();
      return Core{half, c.getRadius()};
    }
    default: return std::nullopt;
  }
}

// At least how far b's core is from a's: the gap between a's core and the box round b's core,
// both in a's frame.
btScalar CoreGap(const Core& a, const btTransform& ta, const Core& b, const btTransform& tb) {
  btTransform rel = ta.inverseTimes(tb);
  const btMatrix3x3& turn = rel.getBasis();
  btVector3 gap;
  for (int i = 0; i < 3; ++i) {
    btScalar reach = turn[i].absolute().dot(b.half);
    gap[i] = std::max(btScalar(0), std::abs(rel.getOrigin()[i]) - reach - a.half[i]);
  }
  return gap.length();
}

// At least how far apart two convex shapes are where they stand; nothing for other shapes.
std::optional<btScalar> ApartAtLeast(const btCollisionObject& a, const btCollisionObject& b) {
  std::optional<Core> ca = CoreOf(*a.getCollisionShape()), cb = CoreOf(*b.getCollisionShape());
  if (!ca || !cb) return std::nullopt;
  btScalar gap = std::max(CoreGap(*ca, a.getWorldTransform(), *cb, b.getWorldTransform()),
                          CoreGap(*cb, b.getWorldTransform(), *ca, a.getWorldTransform()));
  return gap - ca->radius - cb->radius;
}

// Runs the contact tests of a step's pairs, leaving out those that surely find nothing: a pair
// with no contact point kept from earlier steps whose shapes are farther apart than any point
// Bullet keeps (a pair's breaking threshold: the smaller of its shapes', at least the global one).
// Its test would record no point and leave the pair exactly as it is. A running horse's box
// reaches well ahead of it, so most of the pairs met are of this kind.
struct PairDispatcher : btCollisionDispatcher {
  explicit PairDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
    setNearCallback(&TestPair);
  }
  bool cuts = true;
  CollisionWorld::PairCounts counts;
  btManifoldArray manifolds;  // kept to save an allocation per pair

  bool SurelyFindsNothing(const btBroadphasePair& pair) {
    auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    Proxy* pa = ProxyOf(a);
    Proxy* pb = ProxyOf(b);
    if (!pa || !pb) return false;
    if (pair.m_algorithm) {
      manifolds.resize(0);
      pair.m_algorithm->getAllContactManifolds(manifolds);
      for (int i = 0; i < manifolds.size(); ++i)
        if (manifolds[i]->getNumContacts() > 0) return false;
    }
    std::optional<btScalar> apart = ApartAtLeast(*a, *b);
    float keep = std::max(gContactBreakingThreshold, std::min(pa->keepWithin, pb->keepWithin));
    return apart && *apart > keep + kPairSafety;
  }

  static void TestPair(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
    auto& self = static_cast<PairDispatcher&>(d);
    ++self.counts.tested;
    if (self.cuts && self.SurelyFindsNothing(pair)) {
      ++self.counts.cut;
      return;
    }
    defaultNearCallback(pair, d, info);
  }
};

bool Accepts(const Proxy* p, const CollisionWorld::Query& q) {
  if (!p || !p->collider) return false;
  const Collider& c = *p->collider;
  if (!LayerMask::Contains(q.layerMask, c.layer())) return false;
  if (c.isTrigger && q.triggers == TriggerQuery::Ignore) return false;
  if (q.ignore && (&c.sceneObject() == q.ignore || c.sceneObject().IsDescendantOf(*q.ignore))) return false;
  return true;
}

// At most the collider's distance from the point (0 for one with no shape yet); measured only as
// far as `enough`, beyond which any larger value may come back.
float DistanceBelow(const Proxy& p, Vec3 point, float enough) {
  const btCollisionShape* shape = p.object.getCollisionShape();
  return shape ? p.bound.Below(*shape, p.object.getWorldTransform(), point, enough) : 0.0f;
}

// True only when the collider is farther than `reach` (and a safety) from the point, so a query
// that stays within that reach of it finds nothing there.
bool SurelyAway(const Proxy& p, Vec3 point, float reach) {
  if (!(reach >= 0.0f && reach < 0.5f * kLongestQuery)) return false;  // an endless query is always asked
  float enough = reach + kBoundSafety;
  return DistanceBelow(p, point, enough) > enough;
}

struct RayFilter : btCollisionWorld::ClosestRayResultCallback {
  RayFilter(const btVector3& from, const btVector3& to, const CollisionWorld::Query& q)
      : ClosestRayResultCallback(from, to), query(q) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Accepts(ProxyOf(static_cast<btCollisionObject*>(proxy->m_clientObject)), query);
  }
  const CollisionWorld::Query& query;
};

// A small mesh's answer to the ray, handed to the callback as Bullet's walk hands it on; false
// when the mesh is unsure and Bullet must be asked.
bool RayOnMesh(const Proxy& p, const btVector3& from, const btVector3& to, RayFilter& cb) {
  MeshRay::Hit h;
  const btTransform& where = p.object.getWorldTransform();
  switch (p.ray.Cast(where, from, to, cb.m_closestHitFraction, h)) {
    case MeshRay::Answer::Missed: return true;
    case MeshRay::Answer::Unsure: return false;
    case MeshRay::Answer::Hit: break;
  }
  btCollisionWorld::LocalShapeInfo shape{0, h.triangle};
  btCollisionWorld::LocalRayResult result(&p.object, &shape, where.getBasis() * h.normalLocal, h.fraction);
  cb.addSingleResult(result, true);
  return true;
}

struct SweepFilter : btCollisionWorld::ClosestConvexResultCallback {
  SweepFilter(const btVector3& from, const btVector3& to, const CollisionWorld::Query& q, Vec3 d)
      : ClosestConvexResultCallback(from, to), query(q), dir(d) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Accepts(ProxyOf(static_cast<btCollisionObject*>(proxy->m_clientObject)), query);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    // Already touching at the start: only a surface the sweep moves into blocks it, so a body
    // pressed against a wall can still leave it.
    if (r.m_hitFraction <= 0.0f) {
      btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                  : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      if (glm::dot(FromBt(n), dir) >= 0.0f) return 1.0f;
    }
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
  }
  const CollisionWorld::Query& query;
  Vec3 dir;
};

// The box round a sphere going from one place to another that Bullet's sweep widens the
// broadphase's boxes by.
void SweepBox(const btSphereShape& sphere, const btTransform& from, const btTransform& to, btVector3& lo,
              btVector3& hi) {
  btVector3 linear, angular;
  btTransformUtil::calculateVelocity(from, to, 1.0f, linear, angular);
  btTransform turn;
  turn.setIdentity();
  turn.setRotation(from.getRotation());
  sphere.calculateTemporalAabb(turn, btVector3(0, 0, 0), angular, 1.0f, lo, hi);
}

// Bullet's world sweep of a sphere, collider by collider as its broadphase walk meets them: for
// each one the filter takes, Bullet's own sweep of it. Left out: the sweep of a collider the
// sphere surely stays away from (its bound says so, as for SurelyClear), and in a mesh the sweeps
// of the triangles it surely stays away from. Neither would report a hit.
struct SphereSweep : btBroadphaseRayCallback {
  // `middle` and `reach`: every point the sphere passes lies within that reach of that point (up
  // to rounding, far inside the safety kept on top of it before a collider is left out).
  SphereSweep(const btSphereShape& sphere, const btTransform& from, const btTransform& to, Vec3 middle, float reach,
              SweepFilter& cb)
      : sphere(sphere), from(from), to(to), cb(cb), ray(WayOf(sphere, from, to)), middle(middle), reach(reach) {
    m_rayDirectionInverse = ray.inverseDirection;
    for (int i = 0; i < 3; ++i) m_signs[i] = ray.signs[i];
    m_lambda_max = ray.length;
  }

  static WalkRay WayOf(const btSphereShape& sphere, const btTransform& from, const btTransform& to) {
    btVector3 lo, hi;
    SweepBox(sphere, from, to, lo, hi);
    return {from.getOrigin(), to.getOrigin(), lo, hi};
  }

  bool process(const btBroadphaseProxy* proxy) override {
    if (cb.m_closestHitFraction == btScalar(0.0f)) return false;  // nothing can come sooner
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!cb.needsCollision(const_cast<btBroadphaseProxy*>(proxy))) return true;
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
      SweepMesh(sphere, sphere.getRadius(), from, to, *object, cb);
      return true;
    }
    const Proxy* p = ProxyOf(object);
    if (p && SurelyAway(*p, middle, reach)) return true;
    btCollisionWorld::objectQuerySingle(&sphere, from, to, object, shape, object->getWorldTransform(), cb, 0.0f);
    return true;
  }

  const btSphereShape& sphere;
  const btTransform& from;
  const btTransform& to;
  SweepFilter& cb;
  WalkRay ray;
  Vec3 middle;
  float reach;
};

// Gathers the colliders a probe sphere sinks into. With `cut`, a collider the sphere surely stays
// away from (its bound says so, as for SurelyClear) is not tested: its test would find no depth.
struct OverlapFilter : btCollisionWorld::ContactResultCallback {
  OverlapFilter(const btCollisionObject& probe, const CollisionWorld::Query& q, Vec3 center, float radius, bool cut)
      : probe(probe), query(q), center(center), radius(radius), cut(cut) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (o == &probe || !Accepts(ProxyOf(o), query)) return false;
    return !cut || !SurelyAway(*ProxyOf(o), center, radius);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    float depth = -cp.getDistance();
    if (!(depth > 0.0f)) return 0.0f;
    // The normal on b points toward a; the probe may be either side.
    bool probeIsA = a->getCollisionObject() == &probe;
    Vec3 n = FromBt(cp.m_normalWorldOnB) * (probeIsA ? 1.0f : -1.0f);
    if (!(glm::length(n) > 1e-6f)) return 0.0f;
    Proxy* other = ProxyOf(probeIsA ? b->getCollisionObject() : a->getCollisionObject());
    found.push_back({other ? other->collider : nullptr, glm::normalize(n), depth});
    return 0.0f;
  }
  const btCollisionObject& probe;
  const CollisionWorld::Query& query;
  Vec3 center;
  float radius;
  bool cut;
  std::vector<CollisionWorld::Overlap> found;
};

// Every trigger a moving shape's sweep meets, one entry per trigger, whatever the distance.
struct TriggerSweep : btCollisionWorld::ConvexResultCallback {
  TriggerSweep(const Proxy& mover, const CollisionWorld& world) : mover(mover), world(world) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    Proxy* p = ProxyOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
    if (!p || p == &mover || !p->collider || !p->collider->isTrigger) return false;
    if (!world.LayersCollide(mover.collider->layer(), p->collider->layer())) return false;
    return !SameBody(mover.collider->sceneObject(), p->collider->sceneObject());
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
    Proxy* p = ProxyOf(r.m_hitCollisionObject);
    if (p && std::find(hits.begin(), hits.end(), p) == hits.end()) {
      hits.push_back(p);
      points.push_back(FromBt(r.m_hitPointLocal));
    }
    return m_closestHitFraction;  // keep looking: every trigger on the way counts
  }
  const Proxy& mover;
  const CollisionWorld& world;
  std::vector<Proxy*> hits;
  std::vector<Vec3> points;
};

enum class EventKind { TriggerEnter, TriggerStay, TriggerExit, ContactEnter, ContactExit };

struct Touch {
  Ref<Collider> a, b;
  Vec3 point{0.0f};
  Vec3 normal{0.0f};  // from b toward a
  bool trigger = false;
};

struct Event {
  EventKind kind;
  Touch touch;
};

template <class F>
void ForLiveComponents(SceneObject& o, F&& call) {
  // A copy of handles: a call may add, disable or destroy components.
  std::vector<Ref<Component>> list;
  list.reserve(o.componentCount());
  for (std::size_t i = 0; i < o.componentCount(); ++i) list.emplace_back(&o.component(i));
  for (auto& r : list)
    if (Component* c = r.get(); c && c->isActiveAndEnabled()) call(*c);
}

void DeliverSide(EventKind kind, Collider& self, Collider& other, Vec3 point, Vec3 normal) {
  Contact contact{&other, point, normal};
  ForLiveComponents(self.sceneObject(), [&](Component& c) {
    switch (kind) {
      case EventKind::TriggerEnter: Guard(c, "OnTriggerEntered", [&] { c.OnTriggerEntered(other); }); break;
      case EventKind::TriggerStay: Guard(c, "OnTriggerStaying", [&] { c.OnTriggerStaying(other); }); break;
      case EventKind::TriggerExit: Guard(c, "OnTriggerExited", [&] { c.OnTriggerExited(other); }); break;
      case EventKind::ContactEnter: Guard(c, "OnContactEntered", [&] { c.OnContactEntered(contact); }); break;
      case EventKind::ContactExit: Guard(c, "OnContactExited", [&] { c.OnContactExited(contact); }); break;
    }
  });
}

// Both sides hear of it; a side that left the world meanwhile is skipped, except for exits. The
// object of a collider leaving because it is switched off or destroyed hears nothing, whatever
// order its components go off in.
void Deliver(const Event& e) {
  Collider* a = e.touch.a.get();
  Collider* b = e.touch.b.get();
  if (!a || !b) return;
  bool exit = e.kind == EventKind::TriggerExit || e.kind == EventKind::ContactExit;
  if (!exit && (!a->inWorld() || !b->inWorld())) return;
  if (a->sceneObject().activeInHierarchy()) DeliverSide(e.kind, *a, *b, e.touch.point, e.touch.normal);
  a = e.touch.a.get();
  b = e.touch.b.get();
  if (a && b && b->sceneObject().activeInHierarchy())
    DeliverSide(e.kind, *b, *a, e.touch.point, -e.touch.normal);
}

std::uint64_t PairKey(std::uint32_t x, std::uint32_t y) {
  if (x > y) std::swap(x, y);
  return (static_cast<std::uint64_t>(x) << 32) | y;
}

}  // namespace

// Bullet's default pools hold 4096 contact manifolds and 4096 pair routines (4.4 MB), all of it
// written when the world is made: a millisecond or two of every start. A race keeps far fewer
// pairs at once, and past its pool Bullet takes what more it needs from the heap.
namespace {
btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = CollisionWorld::kContactPool;
  info.m_defaultMaxCollisionAlgorithmPoolSize = CollisionWorld::kContactPool;
  return info;
}
}  // namespace

struct CollisionWorld::Impl {
  btDefaultCollisionConfiguration config{PoolSizes()};
  PairDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &config};
  PairFilter filter;
  std::vector<std::unique_ptr<Proxy>> proxies;
  std::map<std::uint64_t, Touch> touching;  // pairs touching after the last step
  std::uint32_t nextSerial = 0;
  std::uint32_t matrix[32];
  bool matrixChanged = false;  // pairs found under the old matrix are dropped at the next step
  std::int64_t syncedFrame = -1;
  // Joined since the last sync: their shape values are usually set right after they are added.
  std::size_t fresh = 0;
  // Bumped whenever a collider joins, leaves or changes layer.
  std::uint64_t layersVersion = 0;
  // The colliders on the layers of a mask: for masks that pick out only a few (the ground a horse
  // stands on) a ray against those alone costs less than walking the broadphase tree, and a
  // query may be skipped when none of them is within its reach.
  static constexpr std::size_t kFew = 4;
  static constexpr std::size_t kMany = 24;  // past this many, queries are always asked
  struct LayerPick {
    std::uint32_t mask = 0;
    std::uint64_t version = ~0ull, layers = ~0ull;
    std::vector<Proxy*> proxies;
  };
  std::vector<LayerPick> picks;
  bool cuts = true;
  QueryCounts counts;

  const std::vector<Proxy*>& On(std::uint32_t mask) {
    LayerPick* pick = nullptr;
    for (LayerPick& k : picks)
      if (k.mask == mask) pick = &k;
    if (!pick) {
      if (picks.size() >= 8) picks.erase(picks.begin());
      pick = &picks.emplace_back();
      pick->mask = mask;
    }
    if (pick->version != layersVersion || pick->layers != SceneObject::layerEpoch()) {
      pick->version = layersVersion;
      pick->layers = SceneObject::layerEpoch();
      pick->proxies.clear();
      // By the objects' layers now, as the query's filter reads them.
      for (auto& p : proxies)
        if (p->collider && LayerMask::Contains(mask, p->collider->layer())) pick->proxies.push_back(p.get());
    }
    return pick->proxies;
  }
  const std::vector<Proxy*>* FewOn(std::uint32_t mask) {
    const std::vector<Proxy*>& on = On(mask);
    return on.size() <= kFew ? &on : nullptr;
  }

  // Whether no collider the query would test can come within `reach` of the point, so that the
  // query surely finds nothing. Bullet tests a collider only if it is on the broadphase's list of
  // every collider and passes the query's filter; those on other layers are not on the pick.
  bool SurelyClear(Vec3 point, float reach, const CollisionWorld::Query& q, ClearMemo* memo = nullptr) {
    ++counts.asked;
    if (!cuts || !(reach >= 0.0f) || !(reach < kLongestQuery)) return false;
    const std::vector<Proxy*>& on = On(q.layerMask);
    if (on.size() > kMany) return false;
    float enough = reach + kBoundSafety;
    if (memo && memo->entries.size() < on.size()) memo->entries.resize(on.size());
    for (std::size_t i = 0; i < on.size(); ++i) {
      Proxy* p = on[i];
      ClearMemo::Entry* kept = memo ? &memo->entries[i] : nullptr;
      // Unmoved since it was far from there: still far, less the way the point went.
      if (kept && kept->serial == p->serial && kept->placement == p->placements &&
          kept->below - glm::distance(point, kept->at) > enough + kMemoRounding)
        continue;
      float below = DistanceBelow(*p, point, enough);
      if (kept) *kept = {p->serial, p->placements, point, below};
      if (below > enough) continue;
      if (Accepts(p, q)) return false;  // near, and one the query would test
    }
    ++counts.cut;
    return true;
  }

  // Bullet's sweep of a sphere against the world, and its test of what a probe at rest touches,
  // less the work that surely finds nothing: for a mask with few colliders on it, those the
  // broadphase walk would meet are picked out directly (among a field of horses the walk meets
  // many the filter turns down).
  std::vector<btBroadphaseProxy*> candidates, met;
  // The broadphase entries of the colliders on the mask's layers, or null when there are more
  // than the walk can be told from (Bullet's walk is asked then).
  const std::vector<btBroadphaseProxy*>* CandidatesOn(std::uint32_t mask) {
    const std::vector<Proxy*>& on = On(mask);
    if (on.size() > kMostCandidates) return nullptr;
    candidates.clear();
    for (Proxy* p : on) candidates.push_back(p->object.getBroadphaseHandle());
    return &candidates;
  }
  void Sweep(const btSphereShape& sphere, const btTransform& from, const btTransform& to, Vec3 middle, float reach,
             SweepFilter& cb) {
    SphereSweep sweep(sphere, from, to, middle, reach, cb);
    const auto* few = CandidatesOn(cb.query.layerMask);
    if (!few || !WalkMeets(sweep.ray, *few, met)) {
      broadphase.rayTest(from.getOrigin(), to.getOrigin(), sweep, sweep.ray.boxMin, sweep.ray.boxMax);
      return;
    }
    // A hit at the very start ends it here; Bullet's own walk above goes on, each later collider
    // turned down at once.
    for (btBroadphaseProxy* h : met)
      if (!sweep.process(h)) break;
  }
  // Each collider met, that the filter takes, tested on its own as Bullet's world test does.
  void Overlaps(btCollisionObject& probe, OverlapFilter& cb) {
    btVector3 lo, hi;
    probe.getCollisionShape()->getAabb(probe.getWorldTransform(), lo, hi);
    const auto* few = CandidatesOn(cb.query.layerMask);
    if (!few || !BoxMeets(lo, hi, *few, met)) {
      world.contactTest(&probe, cb);
      return;
    }
    for (btBroadphaseProxy* h : met)
      if (cb.needsCollision(h)) world.contactPairTest(&probe, static_cast<btCollisionObject*>(h->m_clientObject), cb);
  }

  Impl() {
    world.setForceUpdateAllAabbs(false);
    // A running horse leaves a box kept only a margin round it at every step, and each time the
    // tree is reworked and searched for new pairs; a box stretched ahead along its motion lasts
    // a few steps. Pairs are still tested by their true shapes.
    broadphase.setVelocityPrediction(kBoxLead);
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    for (auto& m : matrix) m = Physics::kAllLayers;
    filter.matrix = matrix;
  }

  void BuildShape(Proxy& p) {
    Collider& c = *p.collider;
    Vec3 s = glm::abs(c.sceneObject().lossyScale());
    p.kind = c.shape();
    p.dims = DimsOf(c);
    p.scale = s;
    p.mesh.reset();
    p.bound.Clear();
    p.ray.Clear();
    switch (p.kind) {
      case ColliderShape::Box:
        p.shape = std::make_unique<btBoxShape>(ToBt(glm::max(Vec3(p.dims), Vec3(1e-4f)) * 0.5f));
        p.shape->setLocalScaling(ToBt(glm::max(s, Vec3(1e-4f))));
        break;
      case ColliderShape::Sphere: {
        float k = std::max({s.x, s.y, s.z, 1e-4f});
        p.shape = std::make_unique<btSphereShape>(std::max(1e-4f, p.dims.x * k));
        break;
      }
      case ColliderShape::Capsule: {
        float r = std::max(1e-4f, p.dims.x * std::max(s.x, s.z));
        float h = std::max(0.0f, p.dims.y * s.y - 2.0f * r);
        p.shape = std::make_unique<btCapsuleShape>(r, h);
        break;
      }
      case ColliderShape::Mesh: {
        auto& m = static_cast<MeshCollider&>(c);
        p.meshVertices.clear();
        for (Vec3 v : m.vertices())
          for (float f : {v.x * s.x, v.y * s.y, v.z * s.z}) p.meshVertices.push_back(f);
        p.meshIndices.clear();
        int count = static_cast<int>(m.vertices().size());
        const auto& idx = m.indices();
        for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
          if (idx[i] < 0 || idx[i] >= count || idx[i + 1] < 0 || idx[i + 1] >= count || idx[i + 2] < 0 ||
              idx[i + 2] >= count)
            continue;  // a bad index drops its triangle rather than reading past the vertices
          p.meshIndices.insert(p.meshIndices.end(), {idx[i], idx[i + 1], idx[i + 2]});
        }
        if (p.meshIndices.empty()) {
          p.shape = std::make_unique<btEmptyShape>();
          break;
        }
        p.mesh = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(p.meshIndices.size() / 3), p.meshIndices.data(), 3 * static_cast<int>(sizeof(int)),
            static_cast<int>(p.meshVertices.size() / 3), p.meshVertices.data(),
            3 * static_cast<int>(sizeof(btScalar)));
        auto shape = std::make_unique<btBvhTriangleMeshShape>(p.mesh.get(), true);
        p.ray.Set(*shape, p.meshVertices, p.meshIndices);
        p.shape = std::move(shape);
        p.bound.SetMesh(p.meshVertices, p.meshIndices);
        break;
      }
    }
    p.object.setCollisionShape(p.shape.get());
    p.keepWithin = p.shape->getContactBreakingThreshold(gContactBreakingThreshold);
    if (p.shape->isConvex()) {
      btVector3 lo, hi;
      p.shape->getAabb(btTransform::getIdentity(), lo, hi);
      btVector3 half = (hi - lo) * 0.5f;
      p.sweepReach = std::min({half.x(), half.y(), half.z()});
    }
  }

  void SetFlags(Proxy& p) {
    p.isStatic = p.collider->isStatic;
    p.layer = p.collider->layer();
    ++layersVersion;
    int flags = btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (p.isStatic) flags |= btCollisionObject::CF_STATIC_OBJECT;
    p.object.setCollisionFlags(flags);
    p.object.forceActivationState(p.isStatic ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
  }

  // Places the collider where its object stands now. One that has not moved, nor changed shape
  // or layer, since it was last placed would hand the broadphase the very same box: it is handed
  // that box again without working it out, or with `stillSkips` left alone altogether.
  void Sync(Proxy& p, bool stillSkips = false) {
    Collider& c = *p.collider;
    SceneObject& o = c.sceneObject();
    std::uint64_t pose = o.poseVersion();
    bool unmoved = pose == p.placedPose && c.center == p.placedCenter && c.shape() == p.kind &&
                   DimsOf(c) == p.dims && c.isStatic == p.isStatic && c.layer() == p.layer;
    if (unmoved && (stillSkips || p.boxed)) {
      if (!stillSkips) Rebox(p);
      return;
    }
    Vec3 s = glm::abs(o.lossyScale());
    bool rebuild = c.shape() != p.kind || DimsOf(c) != p.dims || s != p.scale;
    bool reflag = c.isStatic != p.isStatic || c.layer() != p.layer;
    p.placedPose = pose;
    p.placedCenter = c.center;
    if (rebuild || reflag) world.removeCollisionObject(&p.object);
    if (rebuild) BuildShape(p);
    if (reflag) SetFlags(p);
    Quat r = o.rotation();
    btTransform t;
    t.setOrigin(ToBt(o.position() + r * (c.center * s)));
    t.setRotation(btQuaternion(r.x, r.y, r.z, r.w));
    if (rebuild || !(t == p.object.getWorldTransform())) ++p.placements;
    p.object.setWorldTransform(t);
    if (rebuild || reflag) {
      world.addCollisionObject(&p.object);
      p.boxed = false;
    } else {
      world.updateSingleAabb(&p.object);
      // Bullet switches off a moving collider grown absurdly large instead of boxing it.
      p.boxed = p.object.getActivationState() != DISABLE_SIMULATION;
    }
  }

  // What placing an unmoved collider does in the broadphase: the same box, so the broadphase's
  // own bookkeeping (which of its trees holds the collider, when it was last touched) goes on as
  // before. Only for a boxed collider: its box is one Bullet took.
  void Rebox(Proxy& p) {
    btBroadphaseProxy* h = p.object.getBroadphaseHandle();
    broadphase.setAabb(h, h->m_aabbMin, h->m_aabbMax, &dispatcher);
  }

  // Places every collider that can move, and with `includeStatic` the static ones too (a static
  // one whose layer changed always): one that moved or changed gets its box worked out anew, an
  // unmoved one is handed its old box again, or with `stillSkips` is left alone. Colliders added
  // since the last sync are placed whatever they are.
  void SyncAll(bool includeStatic, bool stillSkips = false) {
    if (matrixChanged) {
      // Leaving and joining again makes the broadphase ask the filter afresh for every pair.
      matrixChanged = false;
      for (auto& p : proxies) {
        world.removeCollisionObject(&p->object);
        world.addCollisionObject(&p->object);
        p->boxed = false;
      }
    }
    for (auto& p : proxies)
      if (includeStatic || !p->isStatic || p->collider->layer() != p->layer) Sync(*p, stillSkips);
    SyncFresh();
  }

  void SyncFresh() {
    if (fresh == 0) return;
    for (auto& p : proxies)
      if (p->fresh) {
        Sync(*p);
        p->fresh = false;
      }
    fresh = 0;
  }

  // Once a frame, so a thousand queries do not each walk every transform.
  void SyncForQuery() {
    std::int64_t frame = Time::frameCount();
    if (frame != syncedFrame) {
      syncedFrame = frame;
      SyncAll(false, true);
    } else {
      SyncFresh();
    }
  }
};

CollisionWorld::CollisionWorld() : impl_(std::make_unique<Impl>()) {}

CollisionWorld::~CollisionWorld() {
  for (auto& p : impl_->proxies) {
    impl_->world.removeCollisionObject(&p->object);
    if (p->collider) p->collider->proxy_ = nullptr;
  }
}

CollisionWorld& CollisionWorld::Of(World& world) {
  if (auto* cw = world.GetSystem<CollisionWorld>()) return *cw;
  return world.AddSystem<CollisionWorld>();
}

void CollisionWorld::Add(Collider& c) {
  if (c.proxy_) return;
  auto p = std::make_unique<Proxy>();
  p->collider = &c;
  p->serial = ++impl_->nextSerial;
  p->object.setUserPointer(p.get());
  impl_->BuildShape(*p);
  impl_->SetFlags(*p);
  c.proxy_ = p.get();
  Proxy& ref = *p;
  impl_->proxies.push_back(std::move(p));
  // Placed before it joins, so the broadphase never sees it at the origin.
  impl_->world.addCollisionObject(&ref.object);
  impl_->Sync(ref);
  ref.fresh = true;
  ++impl_->fresh;
}

void CollisionWorld::Remove(Collider& c, bool deliverExits) {
  auto* p = static_cast<Proxy*>(c.proxy_);
  if (!p) return;
  std::uint32_t serial = p->serial;
  impl_->world.removeCollisionObject(&p->object);
  c.proxy_ = nullptr;
  std::erase_if(impl_->proxies, [&](const auto& q) { return q.get() == p; });
  ++impl_->layersVersion;

  // Leaving the world ends its touches now, while both colliders still exist.
  std::vector<Event> exits;
  for (auto it = impl_->touching.begin(); it != impl_->touching.end();) {
    std::uint64_t k = it->first;
    if (static_cast<std::uint32_t>(k >> 32) == serial || static_cast<std::uint32_t>(k) == serial) {
      exits.push_back({it->second.trigger ? EventKind::TriggerExit : EventKind::ContactExit, it->second});
      it = impl_->touching.erase(it);
    } else {
      ++it;
    }
  }
  if (deliverExits)
    for (const Event& e : exits) Deliver(e);
}

std::size_t CollisionWorld::colliderCount() const { return impl_->proxies.size(); }

std::size_t CollisionWorld::pairCount() const {
  return std::size_t(impl_->broadphase.getOverlappingPairCache()->getNumOverlappingPairs());
}

void CollisionWorld::SyncTransforms() {
  impl_->syncedFrame = Time::frameCount();
  impl_->SyncAll(true);
}

std::optional<RaycastHit> CollisionWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                  const Query& q) {
  float len = glm::length(direction);
  if (!(len > 1e-8f) || !(maxDistance > 0.0f) || std::isnan(maxDistance)) return std::nullopt;
  Vec3 dir = direction / len;
  float reach = std::min(maxDistance, kLongestQuery);
  impl_->SyncForQuery();
  const std::vector<Proxy*>* few = impl_->FewOn(q.layerMask);
  // A few small meshes (the ground) answer the ray sooner than they could be found clear of it.
  bool smallMeshes = few && impl_->cuts &&
                     std::all_of(few->begin(), few->end(), [](const Proxy* p) { return p->ray.ready(); });
  // The ray lies within half its length of its middle.
  Vec3 middle = origin + dir * (0.5f * reach);
  if (!smallMeshes && impl_->SurelyClear(middle, 0.5f * reach, q)) return std::nullopt;
  btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
  RayFilter cb(from, to, q);
  if (few) {
    // What the broadphase walk would do for each collider it finds on the ray, done for the few
    // on the asked layers; the ones off the ray find no hit either way.
    btTransform rayFrom, rayTo;
    rayFrom.setIdentity();
    rayFrom.setOrigin(from);
    rayTo.setIdentity();
    rayTo.setOrigin(to);
    for (Proxy* p : *few) {
      if (cb.m_closestHitFraction == btScalar(0.0f)) break;
      if (!cb.needsCollision(p->object.getBroadphaseHandle())) continue;
      if (impl_->cuts && p->ray.ready() && RayOnMesh(*p, from, to, cb)) continue;
      if (impl_->cuts && SurelyAway(*p, middle, 0.5f * reach)) continue;  // nowhere near the ray
      btCollisionWorld::rayTestSingle(rayFrom, rayTo, &p->object, p->object.getCollisionShape(),
                                      p->object.getWorldTransform(), cb);
    }
  } else {
    impl_->world.rayTest(from, to, cb);
  }
  if (!cb.hasHit()) return std::nullopt;
  Proxy* p = ProxyOf(cb.m_collisionObject);
  RaycastHit hit;
  hit.point = FromBt(cb.m_hitPointWorld);
  hit.normal = glm::normalize(FromBt(cb.m_hitNormalWorld));
  hit.distance = cb.m_closestHitFraction * reach;
  hit.collider = p ? p->collider : nullptr;
  return hit;
}

std::optional<RaycastHit> CollisionWorld::SphereCast(Vec3 origin, float radius, Vec3 direction,
                                                     float maxDistance, const Query& q) {
  float len = glm::length(direction);
  if (!(len > 1e-8f) || !(maxDistance > 0.0f) || std::isnan(maxDistance) || !(radius > 0.0f))
    return std::nullopt;
  Vec3 dir = direction / len;
  float reach = std::min(maxDistance, kLongestQuery);
  impl_->SyncForQuery();
  // Every point the sphere passes lies within half the way (and its radius) of the way's middle.
  Vec3 middle = origin + dir * (0.5f * reach);
  float around = radius + 0.5f * reach;
  if (impl_->SurelyClear(middle, around, q)) return std::nullopt;
  btSphereShape sphere(radius);
  btTransform from(btQuaternion::getIdentity(), ToBt(origin));
  btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * reach));
  SweepFilter cb(from.getOrigin(), to.getOrigin(), q, dir);
  if (impl_->cuts) impl_->Sweep(sphere, from, to, middle, around, cb);
  else impl_->world.convexSweepTest(&sphere, from, to, cb);
  if (!cb.hasHit()) return std::nullopt;
  Proxy* p = ProxyOf(cb.m_hitCollisionObject);
  RaycastHit hit;
  hit.point = FromBt(cb.m_hitPointWorld);
  Vec3 n = FromBt(cb.m_hitNormalWorld);
  hit.normal = glm::length(n) > 0.0f ? glm::normalize(n) : -dir;
  hit.distance = cb.m_closestHitFraction * reach;
  hit.collider = p ? p->collider : nullptr;
  return hit;
}

std::vector<CollisionWorld::Overlap> CollisionWorld::SphereOverlaps(Vec3 center, float radius, const Query& q) {
  if (!(radius > 0.0f) || glm::any(glm::isnan(center))) return {};
  impl_->SyncForQuery();
  if (impl_->SurelyClear(center, radius, q)) return {};
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  OverlapFilter cb(probe, q, center, radius, impl_->cuts);
  if (impl_->cuts) impl_->Overlaps(probe, cb);
  else impl_->world.contactTest(&probe, cb);
  return std::move(cb.found);
}

bool CollisionWorld::SurelyClear(Vec3 point, float reach, const Query& q, ClearMemo* memo) {
  impl_->SyncForQuery();
  return impl_->SurelyClear(point, reach, q, memo);
}

void CollisionWorld::SetQueryCuts(bool on) { impl_->cuts = on; }

void CollisionWorld::SetPairCuts(bool on) { impl_->dispatcher.cuts = on; }

const CollisionWorld::PairCounts& CollisionWorld::pairCounts() const { return impl_->dispatcher.counts; }

const CollisionWorld::QueryCounts& CollisionWorld::queryCounts() const { return impl_->counts; }

void CollisionWorld::SetLayerCollision(int a, int b, bool collide) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  auto set = [&](int x, int y) {
    std::uint32_t before = impl_->matrix[x];
    if (collide) impl_->matrix[x] |= 1u << y;
    else impl_->matrix[x] &= ~(1u << y);
    if (impl_->matrix[x] != before) impl_->matrixChanged = true;
  };
  set(a, b);
  set(b, a);
}

bool CollisionWorld::LayersCollide(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (impl_->matrix[a] >> b) & 1u;
}

void CollisionWorld::OnFixedStep() {
  Impl& w = *impl_;
  w.SyncAll(false);
  w.syncedFrame = Time::frameCount();
  // Bullet's own detection pass would first box every active collider again, that is every one
  // that can move and is not switched off for an absurd size. The sync above has boxed each of
  // those (anew where it moved, its old box where it did not) and tried a switched-off one again:
  // only the pair search and the contact tests are left to run.
  w.world.computeOverlappingPairs();
  w.dispatcher.dispatchAllCollisionPairs(w.broadphase.getOverlappingPairCache(), w.world.getDispatchInfo(),
                                         &w.dispatcher);

  std::map<std::uint64_t, Touch> now;
  int manifolds = w.dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = w.dispatcher.getManifoldByIndexInternal(i);
    int best = -1;
    float deepest = kTouching;
    for (int j = 0; j < m->getNumContacts(); ++j) {
      float d = m->getContactPoint(j).getDistance();
      if (d < deepest) {
        deepest = d;
        best = j;
      }
    }
    if (best < 0) continue;
    Proxy* a = ProxyOf(m->getBody0());
    Proxy* b = ProxyOf(m->getBody1());
    if (!a || !b || !a->collider || !b->collider) continue;
    if (!LayersCollide(a->collider->layer(), b->collider->layer())) continue;
    const btManifoldPoint& pt = m->getContactPoint(best);
    Touch t{Ref<Collider>(a->collider), Ref<Collider>(b->collider), FromBt(pt.getPositionWorldOnB()),
            FromBt(pt.m_normalWorldOnB), a->collider->isTrigger || b->collider->isTrigger};
    std::uint64_t key = PairKey(a->serial, b->serial);
    // Keys order the pair by serial; keep a as the lower serial so repeated steps agree.
    if (a->serial > b->serial) {
      std::swap(t.a, t.b);
      t.normal = -t.normal;
    }
    now.emplace(key, std::move(t));
  }

  std::vector<Event> events;
  // Triggers a mover's path crossed since the last step without touching it at either end: it
  // went in and out between two steps.
  for (auto& p : w.proxies) {
    Proxy& mover = *p;
    if (mover.isStatic || !mover.collider || mover.collider->isTrigger || !mover.collider->sweepsTriggers) continue;
    btTransform here = mover.object.getWorldTransform();
    bool had = mover.stepped;
    btTransform from = mover.lastStep;
    mover.lastStep = here;
    mover.stepped = true;
    if (!had || !mover.shape || !mover.shape->isConvex()) continue;
    float moved = (here.getOrigin() - from.getOrigin()).length();
    // A move within the shape's own half size cannot pass a trigger unseen by the overlap test.
    if (!(moved > mover.sweepReach) || moved > kLongestSweep) continue;
    TriggerSweep sweep(mover, *this);
    w.world.convexSweepTest(static_cast<const btConvexShape*>(mover.shape.get()), from, here, sweep);
    for (std::size_t k = 0; k < sweep.hits.size(); ++k) {
      Proxy* trigger = sweep.hits[k];
      std::uint64_t key = PairKey(mover.serial, trigger->serial);
      if (now.count(key) || w.touching.count(key)) continue;  // the overlap test has it
      Touch t{Ref<Collider>(mover.collider), Ref<Collider>(trigger->collider), sweep.points[k], Vec3(0.0f), true};
      if (mover.serial > trigger->serial) std::swap(t.a, t.b);
      events.push_back({EventKind::TriggerEnter, t});
      events.push_back({EventKind::TriggerExit, t});
    }
  }
  for (auto& [key, t] : now) {
    auto old = w.touching.find(key);
    if (old == w.touching.end()) {
      events.push_back({t.trigger ? EventKind::TriggerEnter : EventKind::ContactEnter, t});
      if (t.trigger) events.push_back({EventKind::TriggerStay, t});
    } else if (t.trigger) {
      events.push_back({EventKind::TriggerStay, t});
    }
  }
  for (auto& [key, t] : w.touching)
    if (!now.count(key)) events.push_back({t.trigger ? EventKind::TriggerExit : EventKind::ContactExit, t});
  w.touching = std::move(now);

  for (const Event& e : events) Deliver(e);
}

void CollisionWorld::OnShutdown() { impl_->touching.clear(); }

}  // namespace engine
