/*
 * Bakes collider geometry into the world's one navigation mesh with Recast and answers path
 * queries on it with Detour. The first Build gathers world-space triangles and hands them to the
 * second, which voxelizes them, traces polygons, packs them and only then stores mesh and query in
 * NavMeshSystem. CalculatePath snaps both ends to the mesh, finds a corridor of polygons and pulls
 * it into corners. A build drops the previous mesh before it starts, so after a failed one there
 * is nothing to query.
 */
#include "engine/packages/navmesh/NavMesh.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// A longer corridor is cut off here; its last polygon is then not the goal's, so CalculatePath
// reports it as Partial.
constexpr int kMaxPolys = 512;       // polygons along one path
constexpr int kMaxCorners = 256;
constexpr int kMaxGridCells = 1500;  // per side: a course-sized ground coarsens the voxels
constexpr unsigned short kWalkable = 1;

// Detour objects come from Detour's own allocator and must go back through its free functions, not
// delete.
struct NavDelete {
  void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
  void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};

// The world's navigation mesh.
class NavMeshSystem : public System {
 public:
  static NavMeshSystem& Get() {
    World& w = World::Current();
    if (auto* s = w.GetSystem<NavMeshSystem>()) return *s;
    return w.AddSystem<NavMeshSystem>();
  }
  void OnShutdown() override { Clear(); }
  void Clear() {
    // The query holds a plain pointer to the mesh, so it goes first.
    query.reset();
    mesh.reset();
  }

  std::unique_ptr<dtNavMesh, NavDelete> mesh;
  std::unique_ptr<dtNavMeshQuery, NavDelete> query;
  NavMeshSettings settings;
};

// Recast's intermediate data, freed whichever step fails.
struct Scratch {
  rcHeightfield* solid = nullptr;
  rcCompactHeightfield* chf = nullptr;
  rcContourSet* contours = nullptr;
  rcPolyMesh* poly = nullptr;
  rcPolyMeshDetail* detail = nullptr;
  ~Scratch() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(contours);
    rcFreePolyMesh(poly);
    rcFreePolyMeshDetail(detail);
  }
};

bool Fail(const char* step) {
  Log::Warning("Navigation mesh not built: {} failed", step);
  return false;
}

void AddBox(const BoxCollider& b, std::vector<Vec3>& v, std::vector<int>& idx) {
  const SceneObject& o = b.sceneObject();
  int base = static_cast<int>(v.size());
  Vec3 h = b.size * 0.5f;
  // The bits of i pick the signs of x, y and z. With size (2, 4, 6), h is (1, 2, 3) and corner 5
  // (binary 101) lies at center + (1, -2, 3).
  for (int i = 0; i < 8; ++i)
    v.push_back(o.TransformPoint(b.center + Vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z)));
  // These indices rely on the corner numbering above. The winding turns normals inward, so on an
  // upright, unmirrored box the top faces down and the slope test does not mark it as ground.
  static constexpr std::array<int, 36> kFaces = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                                                 2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
  for (int f : kFaces) idx.push_back(base + f);
}

}  // namespace

bool NavMesh::Build(const NavMeshSettings& settings) {
  std::vector<Vec3> v;
  std::vector<int> idx;
  for (MeshCollider* m : World::Current().FindAll<MeshCollider>()) {
    if (m->isTrigger || !m->isActiveAndEnabled() || !LayerMask::Contains(settings.layerMask, m->layer())) continue;
    // Indices are local to each collider, so they are shifted by the vertices already gathered:
    // after a mesh of 4 vertices, index 2 of the next becomes 6.
    int base = static_cast<int>(v.size());
    int count = static_cast<int>(m->vertices().size());
    for (Vec3 p : m->vertices()) v.push_back(m->sceneObject().TransformPoint(m->center + p));
    const auto& t = m->indices();
    // A triangle with an index outside its own vertices is dropped whole, because a shifted bad
    // index could point into another collider's vertices or make the second Build refuse
    // everything. Leftover indices short of a triangle are ignored.
    for (std::size_t i = 0; i + 2 < t.size(); i += 3)
      if (std::all_of(t.begin() + i, t.begin() + i + 3, [&](int k) { return k >= 0 && k < count; }))
        for (int k = 0; k < 3; ++k) idx.push_back(base + t[i + k]);
  }
  // Solid fixed boxes stand on the ground as obstacles.
  for (BoxCollider* b : World::Current().FindAll<BoxCollider>())
    if (!b->isTrigger && b->isStatic && b->isActiveAndEnabled() && LayerMask::Contains(settings.layerMask, b->layer()))
      AddBox(*b, v, idx);
  return Build(v, idx, settings);
}

bool NavMesh::Build(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                    const NavMeshSettings& s) {
  NavMeshSystem& sys = NavMeshSystem::Get();
  sys.Clear();
  sys.settings = s;
  int nv = static_cast<int>(vertices.size());
  int nt = static_cast<int>(indices.size() / 3);
  if (nv == 0 || nt == 0) return Fail("finding walkable ground");
  for (int i : indices)
    if (i < 0 || i >= nv) return Fail("reading the triangles (an index is out of range)");
  std::vector<float> verts;
  verts.reserve(vertices.size() * 3);
  for (Vec3 p : vertices) verts.insert(verts.end(), {p.x, p.y, p.z});

  rcConfig cfg{};
  rcCalcBounds(verts.data(), nv, cfg.bmin, cfg.bmax);
  float extent = std::max(cfg.bmax[0] - cfg.bmin[0], cfg.bmax[2] - cfg.bmin[2]);
  // Cells grow when the ground is too wide for the grid limit: an extent of 3000 gives at least 2
  // units per cell, whatever smaller cellSize was asked for.
  cfg.cs = std::max(s.cellSize, extent / kMaxGridCells);
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Recast counts these in voxels. Height and radius round up and climb rounds down, so rounding
  // never lets the agent through a tighter place or up a higher step: radius 0.5 with cells of 0.3
  // becomes 2 cells, or 0.6.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Areas are in cells, not world units, so coarser cells make the same threshold cover more
  // ground.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = cfg.cs * 6.0f;
  cfg.detailSampleMaxError = cfg.ch;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  rcContext ctx(false);
  Scratch w;
  w.solid = rcAllocHeightfield();
  if (!w.solid || !rcCreateHeightfield(&ctx, *w.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return Fail("making the height field");
  // Marking only sets the triangles gentle enough to walk on and leaves the rest alone, so the
  // array must start as zero, Recast's unwalkable area.
  std::vector<unsigned char> areas(nt, 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nv, indices.data(), nt, areas.data());
  if (!rcRasterizeTriangles(&ctx, verts.data(), nv, indices.data(), areas.data(), nt, *w.solid, cfg.walkableClimb))
    return Fail("rasterizing the ground");
  // This filter can make low obstacles walkable again, so it runs before the two that remove
  // ledges and places without headroom.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *w.solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *w.solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *w.solid);
  w.chf = rcAllocCompactHeightfield();
  if (!w.chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *w.solid, *w.chf))
    return Fail("compacting the height field");
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *w.chf)) return Fail("eroding by the agent radius");
  // The region step floods outward from this field and needs it built first.
  if (!rcBuildDistanceField(&ctx, *w.chf)) return Fail("building the distance field");
  if (!rcBuildRegions(&ctx, *w.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return Fail("building regions");
  w.contours = rcAllocContourSet();
  if (!w.contours || !rcBuildContours(&ctx, *w.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *w.contours))
    return Fail("tracing contours");
  w.poly = rcAllocPolyMesh();
  if (!w.poly || !rcBuildPolyMesh(&ctx, *w.contours, cfg.maxVertsPerPoly, *w.poly)) return Fail("building polygons");
  w.detail = rcAllocPolyMeshDetail();
  if (!w.detail ||
      !rcBuildPolyMeshDetail(&ctx, *w.poly, *w.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *w.detail))
    return Fail("building the detail mesh");
  // Recast can succeed without producing a polygon; caught here, that is reported as missing
  // ground rather than as a packing failure.
  if (w.poly->npolys == 0) return Fail("finding walkable ground");
  // Detour's filter rejects a polygon whose flags share no bit with the include mask, so one left
  // at 0 can never be part of a path.
  for (int i = 0; i < w.poly->npolys; ++i) w.poly->flags[i] = w.poly->areas[i] == RC_WALKABLE_AREA ? kWalkable : 0;

  dtNavMeshCreateParams p{};
  p.verts = w.poly->verts;
  p.vertCount = w.poly->nverts;
  p.polys = w.poly->polys;
  p.polyAreas = w.poly->areas;
  p.polyFlags = w.poly->flags;
  p.polyCount = w.poly->npolys;
  p.nvp = w.poly->nvp;
  p.detailMeshes = w.detail->meshes;
  p.detailVerts = w.detail->verts;
  p.detailVertsCount = w.detail->nverts;
  p.detailTris = w.detail->tris;
  p.detailTriCount = w.detail->ntris;
  // Detour takes the agent's sizes in world units, unlike the voxel counts in cfg.
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.agentMaxClimb;
  rcVcopy(p.bmin, w.poly->bmin);
  rcVcopy(p.bmax, w.poly->bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&p, &data, &size)) return Fail("packing the mesh (too many vertices for one tile?)");
  std::unique_ptr<dtNavMesh, NavDelete> mesh(dtAllocNavMesh());
  // The mesh owns data only once init succeeds; until then it has to be freed by hand.
  if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    return Fail("loading the mesh");
  }
  std::unique_ptr<dtNavMeshQuery, NavDelete> query(dtAllocNavMeshQuery());
  if (!query || dtStatusFailed(query->init(mesh.get(), 2048))) return Fail("making the path search");
  sys.mesh = std::move(mesh);
  sys.query = std::move(query);
  return true;
}

void NavMesh::Clear() {
  if (World* w = World::TryCurrent())
    if (auto* s = w->GetSystem<NavMeshSystem>()) s->Clear();
}

bool NavMesh::isBuilt() {
  World* w = World::TryCurrent();
  auto* s = w ? w->GetSystem<NavMeshSystem>() : nullptr;
  return s && s->query;
}

bool NavMesh::CalculatePath(Vec3 from, Vec3 to, NavPath& path) {
  path.Clear();
  World* w = World::TryCurrent();
  auto* s = w ? w->GetSystem<NavMeshSystem>() : nullptr;
  if (!s || !s->query) return false;
  dtNavMeshQuery& q = *s->query;
  dtQueryFilter filter;  // every area, every flag
  filter.setIncludeFlags(0xffff);
  filter.setExcludeFlags(0);
  const float ext[3] = {s->settings.queryExtents.x, s->settings.queryExtents.y, s->settings.queryExtents.z};
  const float a[3] = {from.x, from.y, from.z};
  const float b[3] = {to.x, to.y, to.z};
  dtPolyRef startRef = 0, endRef = 0;
  float start[3], end[3];
  // Finding nothing within the extents still counts as success but gives a zero reference, hence
  // both tests.
  if (dtStatusFailed(q.findNearestPoly(a, ext, &filter, &startRef, start)) || !startRef) return false;
  if (dtStatusFailed(q.findNearestPoly(b, ext, &filter, &endRef, end)) || !endRef) return false;
  dtPolyRef polys[kMaxPolys];
  int npolys = 0;
  if (dtStatusFailed(q.findPath(startRef, endRef, start, end, &filter, polys, &npolys, kMaxPolys)) || npolys == 0)
    return false;
  // Detour gives the way to the nearest reachable polygon when the end cannot be reached; that is
  // no path to the end.
  bool complete = polys[npolys - 1] == endRef;
  float corners[kMaxCorners * 3];
  unsigned char flags[kMaxCorners];
  dtPolyRef refs[kMaxCorners];
  int ncorners = 0;
  // The snapped end lies on a polygon the corridor never reaches, so the target becomes the point
  // of its last polygon nearest to the requested end.
  if (!complete) q.closestPointOnPoly(polys[npolys - 1], b, end, nullptr);
  if (dtStatusFailed(q.findStraightPath(start, end, polys, npolys, corners, flags, refs, &ncorners, kMaxCorners)))
    return false;
  for (int i = 0; i < ncorners; ++i) path.corners.emplace_back(corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]);
  // A partial path also returns false, yet its corners are filled in, so a caller content with
  // getting closer can check the status.
  path.status = complete ? NavPathStatus::Complete : NavPathStatus::Partial;
  return complete;
}

}  // namespace engine
