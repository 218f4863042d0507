#pragma once
// TEMP STUB (untracked).
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
namespace BRIXTOOLS::Utils { class MaterialChanger : public engine::Component { public: const engine::Material* painted = nullptr; int paints = 0; void ChangeMaterial(const engine::Material* m) { painted = m; ++paints; } }; }
