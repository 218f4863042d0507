#pragma once
// One panel of the dialogue view: the speaker's name and portrait, and the typed line. A panel
// without a name label or a portrait leaves that part out.

#include <string>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class TextTyper;

class DialogueSpeakerUI : public engine::Component {
 public:
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Image> icon;
  engine::Ref<TextTyper> dialogueText;

  void UpdateUI(const std::string& speakerName, const engine::SpritePtr& speakerIcon, const std::string& dialogueText);
};
