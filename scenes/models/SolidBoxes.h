#pragma once
// Boxes on an object's frame that the race camera keeps out of and looks past: the arches' posts
// and banners, the starting stalls, the rails, the horses with their riders. They are drawn
// shapes only, not colliders: no horse runs into them. Only objects active in the scene are
// listed, so the gate towed away after the start no longer counts.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}

namespace scenes::models {

struct SolidBox {
  engine::Vec3 center{0.0f};
  engine::Vec3 size{1.0f};
  engine::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

class SolidBoxes : public engine::Component {
 public:
  std::vector<SolidBox> boxes;  // on the object's frame
  bool scenery = true;  // false for what moves on the course (a horse): the camera rises over it
  bool lookUpByCells = true;  // false: a long set is walked whole too (to check the cells by)

  void Add(engine::Vec3 center, engine::Vec3 size, engine::Quat rotation = engine::Quat(1.0f, 0.0f, 0.0f, 0.0f)) {
    boxes.push_back({center, size, rotation});
    boundsKnown_ = false;
  }
  // Whether the world point lies inside a box grown by `margin` on every side.
  bool Contains(engine::Vec3 point, float margin) const;
  // Where the world segment first enters a box grown by `margin`: 0 when it starts inside, a
  // share of the way (0..1), or a value above 1 when it meets none.
  float FirstHit(engine::Vec3 from, engine::Vec3 to, float margin) const;

  // Whether anything of the boxes grown by `margin` may lie in the world box lo..hi: a test on
  // the bounds' world box, kept until the object or a parent moves, before any transform. A
  // small set that moves (a horse) is first measured by a ball round its position, so one far
  // from the query needs no world box worked out again.
  bool MayMeet(engine::Vec3 lo, engine::Vec3 hi, float margin) const;

  static const std::vector<SolidBoxes*>& All();  // every running one

  // Whether the set's object is `skip` or lies below it (the camera's own horse and what it
  // carries); false for none.
  bool Under(const engine::SceneObject* skip) const;

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void Bound() const;
  bool SurelyFar(engine::Vec3 lo, engine::Vec3 hi, float margin) const;  // the ball misses lo..hi
  std::pair<int, int> CellOf(engine::Vec3 p) const;  // clamped to the cells
  template <class Visit>
  void ForBoxesNear(engine::Vec3 lo, engine::Vec3 hi, Visit&& visit) const;
  mutable bool boundsKnown_ = false;
  mutable engine::Vec3 lo_{0.0f}, hi_{0.0f};  // of every box, on the object's frame
  mutable std::uint64_t boundsStamp_ = 0;     // bumped when lo_/hi_ are worked out again
  // The bounds' box in the world: centre, half size, and the growth of the half size per unit
  // of margin; for the pose and bounds stamped.
  mutable engine::Vec3 worldCentre_{0.0f}, worldHalf_{0.0f}, worldGrowth_{0.0f};
  mutable std::uint64_t worldPose_ = ~0ull, worldBounds_ = ~0ull;
  // A long set (a rail round the course) is also kept by cells of the object's xz plane, so a
  // query looks only at the boxes near it: each box's bounds, and the boxes in each cell.
  mutable std::vector<engine::Vec3> boxLo_, boxHi_;
  mutable float cell_ = 0.0f;  // 0: no cells, every box is looked at
  mutable int cellsX_ = 0, cellsZ_ = 0;
  mutable std::vector<std::uint32_t> cellStart_, cellBoxes_;
  // Under's last answer, for that object in that tree: no object is made, freed or moved in the
  // tree without the tree's epoch moving, so the same pointer in the same epoch is the same place.
  mutable const engine::SceneObject* underOf_ = nullptr;
  mutable std::uint64_t underIn_ = ~0ull;
  mutable bool under_ = false;
};

// Over every running set of boxes except those on `skip` and below it (the camera's own horse);
// with `sceneryOnly`, over the course's boxes alone.
float FirstSolidHit(engine::Vec3 from, engine::Vec3 to, float margin, const engine::SceneObject* skip = nullptr,
                    bool sceneryOnly = false);
const SolidBoxes* SolidAt(engine::Vec3 point, float margin, const engine::SceneObject* skip = nullptr);

// The running sets that may meet anything inside the world box lo..hi with their boxes grown by
// `margin`, in running order, except those on `skip` and below it. A caller asking many lines
// and points inside one region (skipping the same object) asks the two below over these alone,
// with the same answers as over every set.
void SolidsNear(engine::Vec3 lo, engine::Vec3 hi, float margin, std::vector<const SolidBoxes*>& out,
                const engine::SceneObject* skip = nullptr);
float FirstSolidHit(const std::vector<const SolidBoxes*>& among, engine::Vec3 from, engine::Vec3 to, float margin,
                    const engine::SceneObject* skip = nullptr, bool sceneryOnly = false);
const SolidBoxes* SolidAt(const std::vector<const SolidBoxes*>& among, engine::Vec3 point, float margin,
                          const engine::SceneObject* skip = nullptr);

}  // namespace scenes::models
