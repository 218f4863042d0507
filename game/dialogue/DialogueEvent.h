#pragma once
// A callback list that passes on one dialogue line: scenes bind the line that becomes current to
// whatever shows it.

#include "engine/events/CallbackList.h"
#include "game/dialogue/Dialogue.h"

namespace BRIXTOOLS::DialogueSystem {

class DialogueEvent : public engine::CallbackList<const Dialogue&> {};

}  // namespace BRIXTOOLS::DialogueSystem
