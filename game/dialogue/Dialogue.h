#pragma once
// One line of a dialogue: what is said, by whom, with which portrait and on which panel. The
// listener's name and portrait travel with the line for whoever wants them; the dialogue view
// itself shows only the speaker.

#include <string>

#include "engine/render/Material.h"
#include "game/dialogue/DialogueType.h"

namespace BRIXTOOLS::DialogueSystem {

struct Dialogue {
  std::string name;   // the line's label for whoever writes the content; never shown
  std::string value;  // the text
  DialogueType dialogueType = DialogueType::DialogueOnly;
  engine::SpritePtr speakerIcon;
  std::string speakerName;
  engine::SpritePtr listenerIcon;
  std::string listenerName;
};

}  // namespace BRIXTOOLS::DialogueSystem
