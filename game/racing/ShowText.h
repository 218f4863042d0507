#pragma once
// Writes a text into a label the scene may have left unset.

#include <string>
#include <utility>

#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"

namespace Game {

inline void ShowText(const engine::Ref<engine::Text>& label, std::string text) {
  if (label) label->SetText(std::move(text));
}

}  // namespace Game
