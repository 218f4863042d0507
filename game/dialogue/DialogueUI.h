#pragma once
// The dialogue view: three panels, one for narration and one for each side's speaker. Each line
// shows on its own panel and hides the other two; a line of an unknown kind changes nothing.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/dialogue/Dialogue.h"

class DialogueSpeakerUI;

namespace BRIXTOOLS::DialogueSystem {

class DialogueUI : public engine::Component {
 public:
  engine::Ref<DialogueSpeakerUI> speaker2;
  engine::Ref<DialogueSpeakerUI> speaker1;
  engine::Ref<DialogueSpeakerUI> dialogueOnly;

  void UpdateUI(const Dialogue& dialogue);
};

}  // namespace BRIXTOOLS::DialogueSystem
