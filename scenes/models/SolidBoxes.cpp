#include "scenes/models/SolidBoxes.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"

namespace scenes::models {
namespace {

using engine::Vec3;

std::vector<SolidBoxes*> gRunning;

constexpr std::size_t kWalkAll = 16;  // sets of up to this many boxes are walked whole
constexpr float kCell = 4.0f;

// How far past a box's bounds the box grown by `margin` on its own (turned) axes may reach,
// with room for rounding: what lies farther cannot meet it.
Vec3 Reach(float margin) { return Vec3(std::max(margin, 0.0f) * 1.7321f + 0.01f); }

// Entry share of the segment a + (b - a) s, s in 0..1, into the box of half size `half` round
// the origin; above 1 when it misses.
float SlabEntry(Vec3 a, Vec3 b, Vec3 half) {
  float enter = 0.0f, leave = 1.0f;
  Vec3 d = b - a;
  for (int k = 0; k < 3; ++k) {
    if (std::abs(d[k]) < 1e-7f) {
      if (a[k] < -half[k] || a[k] > half[k]) return 2.0f;
      continue;
    }
    float t0 = (-half[k] - a[k]) / d[k], t1 = (half[k] - a[k]) / d[k];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return 2.0f;
  }
  return enter;
}

}  // namespace

const std::vector<SolidBoxes*>& SolidBoxes::All() { return gRunning; }

bool SolidBoxes::Under(const engine::SceneObject* skip) const {
  if (!skip) return false;
  if (underOf_ != skip || underIn_ != engine::SceneObject::treeEpoch()) {
    under_ = false;
    for (const engine::SceneObject* o = &sceneObject(); o && !under_; o = o->parent()) under_ = o == skip;
    underOf_ = skip;
    underIn_ = engine::SceneObject::treeEpoch();
  }
  return under_;
}

void SolidBoxes::OnEnabled() { gRunning.push_back(this); }
void SolidBoxes::OnDisabled() { std::erase(gRunning, this); }

void SolidBoxes::Bound() const {
  if (boundsKnown_ && boxLo_.size() == boxes.size()) return;
  lo_ = Vec3(1e30f);
  hi_ = Vec3(-1e30f);
  boxLo_.assign(boxes.size(), Vec3(1e30f));
  boxHi_.assign(boxes.size(), Vec3(-1e30f));
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const SolidBox& b = boxes[i];
    Vec3 half = b.size * 0.5f;
    for (int corner = 0; corner < 8; ++corner) {
      Vec3 c{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y, corner & 4 ? half.z : -half.z};
      Vec3 p = b.center + b.rotation * c;
      boxLo_[i] = glm::min(boxLo_[i], p);
      boxHi_[i] = glm::max(boxHi_[i], p);
    }
    lo_ = glm::min(lo_, boxLo_[i]);
    hi_ = glm::max(hi_, boxHi_[i]);
  }
  boundsKnown_ = true;
  ++boundsStamp_;
  cell_ = 0.0f;
  cellStart_.clear();
  cellBoxes_.clear();
  if (boxes.size() <= kWalkAll) return;
  cell_ = kCell;
  cellsX_ = std::clamp(int(std::ceil((hi_.x - lo_.x) / kCell)), 1, 4096);
  cellsZ_ = std::clamp(int(std::ceil((hi_.z - lo_.z) / kCell)), 1, 4096);
  cellStart_.assign(std::size_t(cellsX_) * std::size_t(cellsZ_) + 1, 0);
  auto range = [&](std::size_t i, auto&& each) {
    auto [x0, z0] = CellOf(boxLo_[i]);
    auto [x1, z1] = CellOf(boxHi_[i]);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) each(std::size_t(z) * std::size_t(cellsX_) + std::size_t(x));
  };
  for (std::size_t i = 0; i < boxes.size(); ++i) range(i, [&](std::size_t c) { ++cellStart_[c + 1]; });
  for (std::size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
  cellBoxes_.resize(cellStart_.back());
  std::vector<std::uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
  for (std::size_t i = 0; i < boxes.size(); ++i)
    range(i, [&](std::size_t c) { cellBoxes_[fill[c]++] = std::uint32_t(i); });
}

// Every hit of Contains or FirstHit lies, on the object's frame, in the bounds grown by the
// margin (both turn away what misses them first), so within `reach` of the origin; in the world
// within stretch * reach of the object's position, where the stretch is the most any length can
// grow on the way up: each level's largest scale times its turn's (a quaternion q of squared
// length n turns as (1 - n) + n times a rotation). Rounding room as in MayMeet, and more.
bool SolidBoxes::SurelyFar(Vec3 lo, Vec3 hi, float margin) const {
  const engine::SceneObject& o = sceneObject();
  float stretch = 1.0f;
  for (const engine::SceneObject* p = &o; p; p = p->parent()) {
    Vec3 s = glm::abs(p->localScale());
    engine::Quat q = p->localRotation();
    float n = q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z;
    stretch *= std::max({s.x, s.y, s.z}) * (std::abs(1.0f - n) + n);
  }
  float reach = glm::length(glm::max(glm::abs(lo_ - margin), glm::abs(hi_ + margin)));
  Vec3 at = o.position();
  float ball = stretch * reach * 1.0001f + 0.01f + 1e-5f * std::max({std::abs(at.x), std::abs(at.y), std::abs(at.z)});
  Vec3 off = glm::max(glm::max(lo - at, at - hi), Vec3(0.0f));
  return glm::dot(off, off) > ball * ball;  // false for anything not finite: the exact test decides
}

bool SolidBoxes::MayMeet(Vec3 lo, Vec3 hi, float margin) const {
  Bound();
  bool finite = glm::all(glm::lessThan(glm::abs(lo), Vec3(1e30f))) && glm::all(glm::lessThan(glm::abs(hi), Vec3(1e30f)));
  if (!finite) return true;  // a point off every scale: the exact test decides
  if (!scenery && boxes.size() <= kWalkAll && SurelyFar(lo, hi, margin)) return false;
  const engine::SceneObject& o = sceneObject();
  std::uint64_t pose = o.poseVersion();
  if (pose != worldPose_ || boundsStamp_ != worldBounds_) {
    // The image of the bounds' box is a turned, scaled box: its world box is the image of the
    // centre give or take the absolute matrix times the half size.
    const engine::Mat4& m = o.localToWorld();
    Vec3 centre = (lo_ + hi_) * 0.5f, half = (hi_ - lo_) * 0.5f;
    worldCentre_ = Vec3(m * engine::Vec4(centre, 1.0f));
    Vec3 x = glm::abs(Vec3(m[0])), y = glm::abs(Vec3(m[1])), z = glm::abs(Vec3(m[2]));
    worldHalf_ = x * half.x + y * half.y + z * half.z;
    worldGrowth_ = x + y + z;
    worldPose_ = pose;
    worldBounds_ = boundsStamp_;
  }
  // Room for rounding, in the transforms here and in the exact tests that follow.
  Vec3 reach = worldHalf_ + worldGrowth_ * std::max(margin, 0.0f) + 0.01f + 1e-5f * glm::abs(worldCentre_);
  return glm::all(glm::lessThanEqual(lo, worldCentre_ + reach)) && glm::all(glm::lessThanEqual(worldCentre_ - reach, hi));
}

std::pair<int, int> SolidBoxes::CellOf(Vec3 p) const {
  auto at = [&](float v, float lo, int n) {
    float f = std::floor((v - lo) / cell_);
    return !(f > 0.0f) ? 0 : f >= float(n - 1) ? n - 1 : int(f);
  };
  return {at(p.x, lo_.x, cellsX_), at(p.z, lo_.z, cellsZ_)};
}

// The boxes whose bounds meet the box lo..hi on the object's frame (a few twice), or every box
// of a short set; the caller tests each exactly.
template <class Visit>
void SolidBoxes::ForBoxesNear(Vec3 lo, Vec3 hi, Visit&& visit) const {
  bool finite = glm::all(glm::lessThan(glm::abs(lo), Vec3(1e30f))) && glm::all(glm::lessThan(glm::abs(hi), Vec3(1e30f)));
  if (cell_ <= 0.0f || !finite || !lookUpByCells) {
    for (std::size_t i = 0; i < boxes.size(); ++i) visit(i);
    return;
  }
  auto [x0, z0] = CellOf(lo);
  auto [x1, z1] = CellOf(hi);
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      std::size_t c = std::size_t(z) * std::size_t(cellsX_) + std::size_t(x);
      for (std::uint32_t k = cellStart_[c]; k < cellStart_[c + 1]; ++k) {
        std::size_t i = cellBoxes_[k];
        if (glm::all(glm::lessThanEqual(boxLo_[i], hi)) && glm::all(glm::lessThanEqual(lo, boxHi_[i]))) visit(i);
      }
    }
}

bool SolidBoxes::Contains(Vec3 point, float margin) const {
  Vec3 p = sceneObject().InverseTransformPoint(point);
  Bound();
  if (glm::any(glm::lessThan(p, lo_ - margin)) || glm::any(glm::greaterThan(p, hi_ + margin))) return false;
  bool inside = false;
  ForBoxesNear(p - Reach(margin), p + Reach(margin), [&](std::size_t i) {
    if (inside) return;
    const SolidBox& b = boxes[i];
    Vec3 q = glm::inverse(b.rotation) * (p - b.center);
    Vec3 half = b.size * 0.5f + margin;
    if (std::abs(q.x) <= half.x && std::abs(q.y) <= half.y && std::abs(q.z) <= half.z) inside = true;
  });
  return inside;
}

float SolidBoxes::FirstHit(Vec3 from, Vec3 to, float margin) const {
  const engine::SceneObject& o = sceneObject();
  Vec3 a = o.InverseTransformPoint(from), b = o.InverseTransformPoint(to);
  Bound();
  if (SlabEntry(a - (lo_ + hi_) * 0.5f, b - (lo_ + hi_) * 0.5f, (hi_ - lo_) * 0.5f + margin) > 1.0f) return 2.0f;
  float first = 2.0f;
  Vec3 reach = Reach(margin);
  ForBoxesNear(glm::min(a, b) - reach, glm::max(a, b) + reach, [&](std::size_t i) {
    const SolidBox& box = boxes[i];
    engine::Quat back = glm::inverse(box.rotation);
    first = std::min(first, SlabEntry(back * (a - box.center), back * (b - box.center), box.size * 0.5f + margin));
  });
  return first;
}

namespace {
// Sets whose world box the segment's or point's box misses are passed over: their answer would
// be a miss.
template <class Sets>
float FirstHitAmong(const Sets& sets, Vec3 from, Vec3 to, float margin, const engine::SceneObject* skip,
                    bool sceneryOnly) {
  float first = 2.0f;
  Vec3 lo = glm::min(from, to), hi = glm::max(from, to);
  for (const SolidBoxes* s : sets)
    if ((s->scenery || !sceneryOnly) && !s->Under(skip) && s->MayMeet(lo, hi, margin))
      first = std::min(first, s->FirstHit(from, to, margin));
  return first;
}

template <class Sets>
const SolidBoxes* SolidAmong(const Sets& sets, Vec3 point, float margin, const engine::SceneObject* skip) {
  for (const SolidBoxes* s : sets)
    if (!s->Under(skip) && s->MayMeet(point, point, margin) && s->Contains(point, margin)) return s;
  return nullptr;
}
}  // namespace

float FirstSolidHit(Vec3 from, Vec3 to, float margin, const engine::SceneObject* skip, bool sceneryOnly) {
  return FirstHitAmong(gRunning, from, to, margin, skip, sceneryOnly);
}

const SolidBoxes* SolidAt(Vec3 point, float margin, const engine::SceneObject* skip) {
  return SolidAmong(gRunning, point, margin, skip);
}

void SolidsNear(Vec3 lo, Vec3 hi, float margin, std::vector<const SolidBoxes*>& out, const engine::SceneObject* skip) {
  out.clear();
  for (const SolidBoxes* s : gRunning)
    if (!s->Under(skip) && s->MayMeet(lo, hi, margin)) out.push_back(s);
}

float FirstSolidHit(const std::vector<const SolidBoxes*>& among, Vec3 from, Vec3 to, float margin,
                    const engine::SceneObject* skip, bool sceneryOnly) {
  return FirstHitAmong(among, from, to, margin, skip, sceneryOnly);
}

const SolidBoxes* SolidAt(const std::vector<const SolidBoxes*>& among, Vec3 point, float margin,
                          const engine::SceneObject* skip) {
  return SolidAmong(among, point, margin, skip);
}

}  // namespace scenes::models
