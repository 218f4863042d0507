#pragma once
// TEMP STUB (untracked).
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
namespace BRIXTOOLS::Utils { class MaterialChanger : public engine::Component { public: engine::MaterialPtr painted; int paints = 0; void ChangeMaterial(engine::MaterialPtr m) { painted = std::move(m); ++paints; } }; }
