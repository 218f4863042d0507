#pragma once
// The toolkit's scene loader. Its loading arrives with scene loading; for now it is only the
// component the toolkit manager looks for among its children.

#include "engine/scene/SceneObject.h"

namespace BRIXTOOLS::LevelManagement {

class BrixSceneManager : public engine::Component {};

}  // namespace BRIXTOOLS::LevelManagement
