#pragma once
// Small read-outs of the stable screen that follow the horse on show: its name and whether it is
// the current horse, and its full record card.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Text;
}

namespace scenes {

class HorseNameplate : public engine::Component {
 public:
  engine::Ref<engine::Text> name;
  engine::Ref<engine::Text> status;
  void OnLateFrame() override;
};

class RecordCard : public engine::Component {
 public:
  engine::Ref<engine::Text> name;
  engine::Ref<engine::Text> lines;  // one stat a line
  void OnLateFrame() override;
};

}  // namespace scenes
