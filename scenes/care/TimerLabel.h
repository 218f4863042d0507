#pragma once
// Shows a timer's time left as "0:32", in red for the last ten seconds.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Text;
}
namespace BRIXTOOLS::Gameplay::EventSystem {
class TimedEvent;
}

namespace scenes::care {

class TimerLabel : public engine::Component {
 public:
  engine::Ref<BRIXTOOLS::Gameplay::EventSystem::TimedEvent> timer;
  engine::Ref<engine::Text> label;

  void OnLateFrame() override;
};

}  // namespace scenes::care
