#pragma once
// The in-race display: rank, lap, checkpoint, distance, sprint gauge, time and the drawn stall.

#include <utility>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/racing/ShowText.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace Game {

class RaceUI : public engine::Component {
 public:
  engine::Ref<engine::Text> position;
  engine::Ref<engine::Text> laps;
  engine::Ref<engine::Text> distance;
  engine::Ref<engine::Text> checkPoints;
  engine::Ref<engine::Text> time;
  engine::Ref<engine::Slider> sprintFill;
  engine::Ref<engine::Text> drawerPosition;  // written by the race manager at the draw

  void UpdateUI();

 private:
  ShownText<int> shownRank_;
  ShownText<std::pair<int, int>> shownLap_;
  ShownText<std::pair<int, int>> shownCheckPoint_;
  ShownText<std::pair<double, bool>> shownDistance_;
  ShownText<long long> shownTime_;
};

}  // namespace Game
