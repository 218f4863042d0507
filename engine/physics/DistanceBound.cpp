#include "engine/physics/DistanceBound.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr std::size_t kFewTriangles = 16;  // measured one by one, no grids
constexpr std::size_t kMostCells = std::size_t(1) << 18;  // per grid: a bigger mesh gets bigger cells
constexpr float kFineCell = 0.5f, kFineCap = 2.0f;
constexpr float kCoarseCell = 2.0f, kCoarseCap = 8.0f;
constexpr float kFar = std::numeric_limits<float>::max();

float BoxDistance(Vec3 p, Vec3 lo, Vec3 hi) {
  Vec3 out = glm::max(glm::max(lo - p, p - hi), Vec3(0.0f));
  return glm::length(out);
}

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// A segment on the plane, kept with what every distance to it needs (the grids ask one segment
// for many cells).
struct Segment {
  Segment(Vec2 from, Vec2 to) : a(from), ab(to - from), len2(glm::dot(ab, ab)) {}
  float Distance2(Vec2 p) const {
    Vec2 ap = p - a;
    float t = len2 > 0.0f ? std::clamp(glm::dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
    Vec2 d = ap - ab * t;
    return glm::dot(d, d);
  }
  Vec2 a, ab;
  float len2;
};

float SegmentDistance2(Vec2 p, Vec2 a, Vec2 b) { return Segment(a, b).Distance2(p); }

// Squared distance from p to the triangle abc on the plane; 0 inside or on its edges' lines when
// the triangle is flat to a line (smaller is always safe here: it is a bound from below).
float TriangleDistance2(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  float d1 = Cross(b - a, p - a), d2 = Cross(c - b, p - b), d3 = Cross(a - c, p - c);
  bool negative = d1 < 0.0f || d2 < 0.0f || d3 < 0.0f;
  bool positive = d1 > 0.0f || d2 > 0.0f || d3 > 0.0f;
  if (!(negative && positive)) return 0.0f;
  return std::min({SegmentDistance2(p, a, b), SegmentDistance2(p, b, c), SegmentDistance2(p, c, a)});
}

Vec3 VertexAt(const std::vector<btScalar>& v, int i) {
  std::size_t k = std::size_t(i) * 3;
  return {float(v[k]), float(v[k + 1]), float(v[k + 2])};
}

Vec2 Shadow(Vec3 v) { return {v.x, v.z}; }

}  // namespace

void DistanceBound::SetMesh(const std::vector<btScalar>& vertices, const std::vector<int>& indices) {
  vertices_ = &vertices;
  indices_ = &indices;
  made_ = false;
  fine_ = coarse_ = Grid{};
  lo_ = Vec3(kFar);
  hi_ = Vec3(-kFar);
  for (int i : indices) {
    Vec3 v = VertexAt(vertices, i);
    lo_ = glm::min(lo_, v);
    hi_ = glm::max(hi_, v);
  }
}

void DistanceBound::Clear() {
  vertices_ = nullptr;
  indices_ = nullptr;
  made_ = false;
  fine_ = coarse_ = Grid{};
}

float DistanceBound::Below(const btCollisionShape& shape, const btTransform& where, Vec3 point,
                           float enough) const {
  btVector3 l = where.invXform(btVector3(point.x, point.y, point.z));
  Vec3 local{float(l.x()), float(l.y()), float(l.z())};
  if (!std::isfinite(local.x) || !std::isfinite(local.y) || !std::isfinite(local.z)) return 0.0f;
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
      Vec3 half{float(h.x()), float(h.y()), float(h.z())};
      return BoxDistance(local, -half, half);
    }
    case SPHERE_SHAPE_PROXYTYPE:
      return glm::length(local) - float(static_cast<const btSphereShape&>(shape).getRadius());
    case CAPSULE_SHAPE_PROXYTYPE: {
      auto& c = static_cast<const btCapsuleShape&>(shape);
      int up = c.getUpAxis();
      local[up] = std::max(0.0f, std::abs(local[up]) - float(c.getHalfHeight()));
      return glm::length(local) - float(c.getRadius());
    }
    case TRIANGLE_MESH_SHAPE_PROXYTYPE:
      return indices_ ? MeshBelow(local, enough) : 0.0f;
    case EMPTY_SHAPE_PROXYTYPE:
      return kFar;  // nothing there to meet
    default:
      return 0.0f;  // a shape not measured here: always asked
  }
}

float DistanceBound::MeshBelow(Vec3 local, float enough) const {
  const std::vector<int>& idx = *indices_;
  if (idx.empty()) return kFar;
  float box = BoxDistance(local, lo_, hi_);
  if (box > enough) return box;
  Vec2 p = Shadow(local);
  if (idx.size() / 3 <= kFewTriangles) {
    float best = kFar;
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
      Vec3 a = VertexAt(*vertices_, idx[i]), b = VertexAt(*vertices_, idx[i + 1]), c = VertexAt(*vertices_, idx[i + 2]);
      float below = std::min({a.y, b.y, c.y}) - local.y, above = local.y - std::max({a.y, b.y, c.y});
      float dy = std::max({below, above, 0.0f});
      best = std::min(best, TriangleDistance2(p, Shadow(a), Shadow(b), Shadow(c)) + dy * dy);
    }
    return std::max(box, std::sqrt(best));
  }
  MakeGrids();
  float dy = std::max({lo_.y - local.y, local.y - hi_.y, 0.0f});
  // The small coarse grid first: away from the triangles it answers alone.
  float flat = coarse_.At(p.x, p.y);
  float bound = std::sqrt(flat * flat + dy * dy);
  if (bound > enough) return std::max(box, bound);
  flat = std::max(flat, fine_.At(p.x, p.y));
  return std::max(box, std::sqrt(flat * flat + dy * dy));
}

float DistanceBound::Grid::At(float x, float z) const {
  float fx = (x - x0) * perCell, fz = (z - z0) * perCell;
  // Off the grid is farther than its cap from every triangle.
  if (!(fx >= 0.0f && fx < float(nx) && fz >= 0.0f && fz < float(nz))) return cap;
  std::size_t i = std::size_t(fz) * std::size_t(nx) + std::size_t(fx);
  return float(steps[i]) * step;
}

void DistanceBound::MakeGrids() const {
  if (made_) return;
  made_ = true;
  Fill(fine_, kFineCell, kFineCap);
  Fill(coarse_, kCoarseCell, kCoarseCap);
}

// Each cell holds, rounded down, how far its centre is from the nearest triangle's shadow less
// half the cell's diagonal: no point of the cell is nearer. Cells farther than the cap from
// every triangle keep the cap.
void DistanceBound::Fill(Grid& g, float cell, float cap) const {
  Vec2 lo = Shadow(lo_) - cap, hi = Shadow(hi_) + cap;
  Vec2 size = hi - lo;
  cell = std::max(cell, std::sqrt(size.x * size.y / float(kMostCells)));
  g.perCell = 1.0f / cell;
  g.cap = cap;
  g.step = cap / 255.0f;
  g.x0 = lo.x;
  g.z0 = lo.y;
  g.nx = std::max(1, int(std::ceil(size.x / cell)));
  g.nz = std::max(1, int(std::ceil(size.y / cell)));
  float halfDiagonal = cell * 0.70711f;
  float reach = cap + halfDiagonal;  // centres farther than this from a shadow keep the cap
  const float far2 = reach * reach;
  std::vector<float> nearest(std::size_t(g.nx) * std::size_t(g.nz), far2);
  const std::vector<int>& idx = *indices_;
  Vec2 lastA(kFar), lastB(kFar);
  for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
    Vec2 a = Shadow(VertexAt(*vertices_, idx[i])), b = Shadow(VertexAt(*vertices_, idx[i + 1])),
         c = Shadow(VertexAt(*vertices_, idx[i + 2]));
    Vec2 tlo = glm::min(glm::min(a, b), c) - reach, thi = glm::max(glm::max(a, b), c) + reach;
    // An upright triangle (a fence panel's half) throws a line: measure to its longest edge, once
    // for both halves of a panel.
    Vec2 ab = b - a, bc = c - b, ca = a - c;
    float longest = std::max({glm::dot(ab, ab), glm::dot(bc, bc), glm::dot(ca, ca)});
    bool line = std::abs(Cross(ab, c - a)) <= 1e-6f * longest;
    if (line) {
      if (glm::dot(bc, bc) == longest) a = b, b = c;
      else if (glm::dot(ca, ca) == longest) b = a, a = c;
      if ((a == lastA && b == lastB) || (a == lastB && b == lastA)) continue;
      lastA = a;
      lastB = b;
    }
    int i0 = std::clamp(int(std::floor((tlo.x - g.x0) / cell)), 0, g.nx - 1);
    int i1 = std::clamp(int(std::floor((thi.x - g.x0) / cell)), 0, g.nx - 1);
    int k0 = std::clamp(int(std::floor((tlo.y - g.z0) / cell)), 0, g.nz - 1);
    int k1 = std::clamp(int(std::floor((thi.y - g.z0) / cell)), 0, g.nz - 1);
    const Segment edge(a, b);
    for (int k = k0; k <= k1; ++k) {
      float* row = &nearest[std::size_t(k) * std::size_t(g.nx)];
      for (int j = i0; j <= i1; ++j) {
        Vec2 centre{g.x0 + (float(j) + 0.5f) * cell, g.z0 + (float(k) + 0.5f) * cell};
        float d2 = line ? edge.Distance2(centre) : TriangleDistance2(centre, a, b, c);
        row[j] = std::min(row[j], d2);
      }
    }
  }
  float step = g.step;
  auto steps = [&](float d2) {
    float d = std::sqrt(d2) - halfDiagonal;
    return d >= cap ? std::uint8_t(255) : std::uint8_t(std::min(254.0f, std::floor(std::max(d, 0.0f) / step)));
  };
  // Most cells lie far from every triangle and still hold the start value: worked out once.
  const std::uint8_t far = steps(far2);
  g.steps.resize(nearest.size());
  for (std::size_t i = 0; i < nearest.size(); ++i) g.steps[i] = nearest[i] == far2 ? far : steps(nearest[i]);
}

}  // namespace engine
