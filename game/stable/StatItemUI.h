#pragma once
// One counter of the stats bar: the number last given, never below 0 and, when it has a bound,
// never above it, shown as a plain decimal integer.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/StatType.h"

namespace engine {
class Text;
}

namespace Game {

class StatItemUI : public engine::Component {
 public:
  StatType type = StatType::Coins;  // a tag for whoever builds the bar
  engine::Ref<engine::Text> statText;
  int statValue = 0;
  bool useMaxValue = false;
  int maxValue = 100;

  void UpdateStatValue(int value);
  void UpdateUI();
};

}  // namespace Game
