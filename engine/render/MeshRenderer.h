#pragma once
// Draws a mesh at its scene object's transform. Its material slots are one shared list: painting
// a slot puts the given material there, never a copy of it.

#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(MeshPtr mesh, std::vector<MaterialPtr> materials = {})
      : mesh_(std::move(mesh)), materials_(std::move(materials)) {}

  const MeshPtr& mesh() const { return mesh_; }
  void SetMesh(MeshPtr mesh) { mesh_ = std::move(mesh); }

  // The shared slots. A copy taken, changed and given back is how a look is painted.
  const std::vector<MaterialPtr>& materials() const { return materials_; }
  void SetMaterials(std::vector<MaterialPtr> materials) { materials_ = std::move(materials); }
  int slotCount() const { return int(materials_.size()); }
  MaterialPtr material(int slot) const;                 // null when out of range
  bool SetMaterial(int slot, MaterialPtr material);     // false (nothing written) when out of range

  bool visible = true;      // switched off by the game without disabling the component
  // Lower queues draw first, whole; within a queue triangles are sorted back to front. The
  // ground and the track use a low queue so big flat pieces never cover what stands on them.
  int renderQueue = 0;
  static constexpr int kGroundQueue = -100;

  // Optional scenery is ranked 0..1 and drawn only while its rank is below the quality level's
  // scenery density; a negative rank is always drawn.
  float sceneryRank = -1.0f;
  // Coarser versions of the mesh: lods[0] for level-of-detail 1, lods[1] for 2. The quality
  // level's most detailed allowed version is drawn (the coarsest there is, past the end).
  std::vector<MeshPtr> lods;
  const MeshPtr& MeshForLOD(int maximumLODLevel) const;

 private:
  MeshPtr mesh_;
  std::vector<MaterialPtr> materials_;
};

}  // namespace engine
