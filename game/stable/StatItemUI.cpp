/*
 * Bounds a given value, stores it and writes it to the label.
 */
#include "game/stable/StatItemUI.h"

#include <algorithm>
#include <string>

#include "engine/ui/Graphic.h"

namespace Game {

void StatItemUI::UpdateStatValue(int value) {
  // A bound below 0 is treated as 0, since clamp needs its lower limit no higher than its upper.
  if (value < 0) statValue = 0;
  else statValue = useMaxValue ? std::clamp(value, 0, std::max(maxValue, 0)) : value;
  UpdateUI();
}

void StatItemUI::UpdateUI() {
  if (engine::Text* t = statText.get()) t->SetText(std::to_string(statValue));
}

}  // namespace Game
