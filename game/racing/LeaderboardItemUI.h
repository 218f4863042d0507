#pragma once
// One row of the result screen's leaderboard: the rider's name, flag and finishing time.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Game {

class Horse;

class LeaderboardItemUI : public engine::Component {
 public:
  engine::Ref<engine::Text> riderName;
  engine::Ref<engine::Text> time;
  engine::Ref<engine::Image> riderFlag;

  void SetUP(const Horse& horse);
};

}  // namespace Game
