/*
 * Guards the material slots by index and picks the version of the mesh to draw.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace engine {

MaterialPtr MeshRenderer::material(int slot) const {
  if (slot < 0 || slot >= slotCount()) return nullptr;
  return materials_[std::size_t(slot)];
}

bool MeshRenderer::SetMaterial(int slot, MaterialPtr material) {
  if (slot < 0 || slot >= slotCount()) return false;
  materials_[std::size_t(slot)] = std::move(material);
  return true;
}

const MeshPtr& MeshRenderer::MeshForLOD(int maximumLODLevel) const {
  if (maximumLODLevel <= 0 || lods.empty()) return mesh_;
  // With two entries in lods, level 1 gives lods[0], and 2 or 5 gives lods[1]; a null entry falls
  // back to the full mesh.
  const MeshPtr& coarse = lods[std::size_t(std::min<int>(maximumLODLevel, int(lods.size())) - 1)];
  return coarse ? coarse : mesh_;
}

}  // namespace engine
