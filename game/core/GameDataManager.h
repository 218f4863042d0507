#pragma once
// The toolkit's save-file manager. Its save and load arrive with the save system; for now it is
// only the component the toolkit manager looks for among its children.

#include "engine/scene/SceneObject.h"

namespace BRIXTOOLS::Core {

class GameDataManager : public engine::Component {};

}  // namespace BRIXTOOLS::Core
