#pragma once
// A marker component some scene objects carry; it does nothing by itself.

#include "engine/scene/Component.h"

class RandomPositionmatcher : public engine::Component {};
