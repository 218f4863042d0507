#pragma once
// A marker with no behaviour.

#include "engine/scene/Component.h"

namespace Game {

class JumpSlider : public engine::Component {};

}  // namespace Game
