#pragma once
// The typed callback lists the game's objects raise and scenes bind: one value each.

#include <string>

#include "engine/core/Math.h"
#include "engine/events/CallbackList.h"

namespace engine {
class SceneObject;
}

using VoidEvent = engine::CallbackList<>;
using BoolEvent = engine::CallbackList<bool>;
using IntEvent = engine::CallbackList<int>;
using FloatEvent = engine::CallbackList<float>;
using StringEvent = engine::CallbackList<const std::string&>;
using SceneObjectEvent = engine::CallbackList<engine::SceneObject*>;
using Vec3Event = engine::CallbackList<engine::Vec3>;
