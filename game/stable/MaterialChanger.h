#pragma once
// MaterialChanger: paints one material into chosen material slots of a list of mesh renderers.
// Horses and riders use two each, one for skin and one for hair. It works on the renderers'
// shared slot lists, so repainting never makes material copies.

#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace BRIXTOOLS::Utils {

class MaterialChanger : public engine::Component {
 public:
  engine::MaterialPtr newMaterial;
  std::vector<engine::Ref<engine::MeshRenderer>> renderers;
  std::vector<int> indexes;

  // For every renderer in order, every listed slot gets m; other slots keep theirs. A slot a
  // renderer does not have is skipped (one log line per call says which).
  void ChangeMaterial(const engine::MaterialPtr& m);
  void ChangeMaterial() { ChangeMaterial(newMaterial); }
};

}  // namespace BRIXTOOLS::Utils
