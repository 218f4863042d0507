#pragma once
// A singleton whose only job is to keep its scene object, and all below it, across scene changes.

#include "game/core/Singleton.h"

namespace BRIXTOOLS::Core {

class PersistentObjectsHandler : public Singleton<PersistentObjectsHandler> {};

}  // namespace BRIXTOOLS::Core
