#pragma once
// A word that pops up on the screen (a "+1" over a counter): it rises and fades on game time and
// cleans itself away with a SelfDestruct when it is done.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace scenes::ui {

class RiseAndFade : public engine::Component {
 public:
  float seconds = 0.9f;  // game seconds from popping up to gone
  float rise = 60.0f;    // canvas units over that time

  void OnStarted() override;
  void OnFrame() override;

 private:
  float age_ = 0.0f;
  std::vector<std::pair<engine::Ref<engine::Graphic>, float>> faded_;  // each graphic and its own alpha
};

// The pop over `parent`, centred at `position` from the parent's top edge.
engine::SceneObject& PopText(engine::SceneObject& parent, const std::string& text, engine::Vec2 position,
                             engine::Color color, int fontSize = 30, float seconds = 0.9f);

}  // namespace scenes::ui
