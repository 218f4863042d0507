#include "scenes/models/SolidBoxes.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"

namespace scenes::models {
namespace {

using engine::Vec3;

std::vector<SolidBoxes*> gRunning;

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

bool Below(const engine::SceneObject* o, const engine::SceneObject* skip) {
  if (!skip) return false;
  for (; o; o = o->parent())
    if (o == skip) return true;
  return false;
}

}  // namespace

const std::vector<SolidBoxes*>& SolidBoxes::All() { return gRunning; }

void SolidBoxes::OnEnabled() { gRunning.push_back(this); }
void SolidBoxes::OnDisabled() { std::erase(gRunning, this); }

void SolidBoxes::Bound() const {
  if (boundsKnown_) return;
  lo_ = Vec3(1e30f);
  hi_ = Vec3(-1e30f);
  for (const SolidBox& b : boxes) {
    Vec3 half = b.size * 0.5f;
    for (int corner = 0; corner < 8; ++corner) {
      Vec3 c{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y, corner & 4 ? half.z : -half.z};
      Vec3 p = b.center + b.rotation * c;
      lo_ = glm::min(lo_, p);
      hi_ = glm::max(hi_, p);
    }
  }
  boundsKnown_ = true;
}

bool SolidBoxes::Contains(Vec3 point, float margin) const {
  Vec3 p = sceneObject().InverseTransformPoint(point);
  Bound();
  if (glm::any(glm::lessThan(p, lo_ - margin)) || glm::any(glm::greaterThan(p, hi_ + margin))) return false;
  for (const SolidBox& b : boxes) {
    Vec3 q = glm::inverse(b.rotation) * (p - b.center);
    Vec3 half = b.size * 0.5f + margin;
    if (std::abs(q.x) <= half.x && std::abs(q.y) <= half.y && std::abs(q.z) <= half.z) return true;
  }
  return false;
}

float SolidBoxes::FirstHit(Vec3 from, Vec3 to, float margin) const {
  const engine::SceneObject& o = sceneObject();
  Vec3 a = o.InverseTransformPoint(from), b = o.InverseTransformPoint(to);
  Bound();
  if (SlabEntry(a - (lo_ + hi_) * 0.5f, b - (lo_ + hi_) * 0.5f, (hi_ - lo_) * 0.5f + margin) > 1.0f) return 2.0f;
  float first = 2.0f;
  for (const SolidBox& box : boxes) {
    engine::Quat back = glm::inverse(box.rotation);
    first = std::min(first, SlabEntry(back * (a - box.center), back * (b - box.center), box.size * 0.5f + margin));
  }
  return first;
}

float FirstSolidHit(Vec3 from, Vec3 to, float margin, const engine::SceneObject* skip, bool sceneryOnly) {
  float first = 2.0f;
  for (const SolidBoxes* s : gRunning)
    if ((s->scenery || !sceneryOnly) && !Below(&s->sceneObject(), skip)) first = std::min(first, s->FirstHit(from, to, margin));
  return first;
}

const SolidBoxes* SolidAt(Vec3 point, float margin, const engine::SceneObject* skip) {
  for (const SolidBoxes* s : gRunning)
    if (!Below(&s->sceneObject(), skip) && s->Contains(point, margin)) return s;
  return nullptr;
}

}  // namespace scenes::models
