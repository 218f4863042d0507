#include "engine/render/MeshRenderer.h"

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

}  // namespace engine
