#pragma once
// The collision world: an engine system over Bullet's collision detection (no dynamics). Each fixed
// step it syncs moved colliders, finds overlapping pairs and delivers trigger and contact calls to
// the components of both objects. Colliders leaving the world (disabled, deactivated, destroyed)
// produce their exits at once.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/ClearMemo.h"
#include "engine/physics/Physics.h"
#include "engine/scene/World.h"

namespace engine {

class SceneObject;

class CollisionWorld : public System {
 public:
  CollisionWorld();
  ~CollisionWorld() override;

  // Contact pairs kept ready when the world is made; more come from the heap as they are needed.
  static constexpr int kContactPool = 256;

  static CollisionWorld& Of(World& world);  // made on first use
  static CollisionWorld& Current() { return Of(World::Current()); }

  struct Query {
    std::uint32_t layerMask = Physics::kDefaultRaycastLayers;
    TriggerQuery triggers = TriggerQuery::Ignore;
    const SceneObject* ignore = nullptr;  // this object and its descendants are not hit
  };
  std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance, const Query& q);
  std::optional<RaycastHit> SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                       const Query& q);
  // Solid colliders a sphere at rest overlaps, one entry per touching point (a mesh may give several).
  struct Overlap {
    Collider* collider = nullptr;  // valid until the end of the frame
    Vec3 normal{0.0f};             // unit, from the collider toward the sphere: the way out
    float depth = 0.0f;            // how far the sphere is inside, > 0
  };
  std::vector<Overlap> SphereOverlaps(Vec3 center, float radius, const Query& q);
  // True only when nothing the query would test comes within `reach` of the point, so any ray,
  // sweep or overlap of that reach from there finds nothing (false says nothing either way). The
  // queries above ask it first and skip the work when it holds. A caller asking from nearby
  // places again and again may keep a memo between its calls, which spares measuring again the
  // colliders that were far.
  bool SurelyClear(Vec3 point, float reach, const Query& q, ClearMemo* memo = nullptr);
  void SetQueryCuts(bool on);  // off: every query is worked out in full (to check the cuts by)
  struct QueryCounts {
    std::uint64_t asked = 0;  // queries and SurelyClear calls
    std::uint64_t cut = 0;    // of those, found clear without the full query
  };
  const QueryCounts& queryCounts() const;
  // Off: every pair the broadphase hands on gets its contact test, even one surely too far apart
  // to touch (to check the cut by).
  void SetPairCuts(bool on);
  struct PairCounts {
    std::uint64_t tested = 0;  // pairs handed on to contact tests, over all steps
    std::uint64_t cut = 0;     // of those, found too far apart without the test
  };
  const PairCounts& pairCounts() const;
  void SyncTransforms();
  void SetLayerCollision(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const;
  std::size_t colliderCount() const;
  std::size_t pairCount() const;  // pairs the broadphase hands on to contact tests

  void OnFixedStep() override;
  void OnShutdown() override;

 private:
  friend class Collider;
  void Add(Collider& c);
  void Remove(Collider& c, bool deliverExits = true);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
