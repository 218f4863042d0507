#pragma once
// The hold-to-sprint button. It becomes available at a tenth of the gauge and stays available
// down to a hundredth, so it does not flicker at the edge.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/toolkit/Events.h"

namespace Game {

class SprintButton : public engine::Component {
 public:
  engine::Ref<engine::Component> button;  // the button's image; nothing reads it
  VoidEvent onSprintStart;
  VoidEvent onSprintEnd;
  VoidEvent onSprintAvailable;
  VoidEvent onSprintNotAvailable;
  bool sprintAvailable = false;

  float sprintAmount() const;  // the race manager's gauge
  bool canSprint() const;
  void Sprint(bool active);
  void OnPointerPressed() { Sprint(true); }
  void OnPointerReleased() { Sprint(false); }

  void OnFrame() override;
};

}  // namespace Game
