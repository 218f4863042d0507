/*
 * Picks a panel from the line's dialogueType, hides the others, then activates the chosen one and
 * passes it the speaker's name, icon and text.
 */
#include "game/dialogue/DialogueUI.h"

#include "engine/scene/SceneObject.h"
#include "game/dialogue/DialogueSpeakerUI.h"

namespace BRIXTOOLS::DialogueSystem {

void DialogueUI::UpdateUI(const Dialogue& dialogue) {
  DialogueSpeakerUI* shown = nullptr;
  switch (dialogue.dialogueType) {
    case DialogueType::DialogueOnly: shown = dialogueOnly.get(); break;
    case DialogueType::Speaker1: shown = speaker1.get(); break;
    case DialogueType::Speaker2: shown = speaker2.get(); break;
    default: return;
  }
  for (DialogueSpeakerUI* panel : {speaker2.get(), speaker1.get(), dialogueOnly.get()})
    if (panel && panel != shown) panel->sceneObject().SetActive(false);
  // With no panel set for this kind, the other two are already hidden, so the line shows nowhere.
  if (!shown) return;
  // Shown before it is filled, so its typer is up to start typing.
  shown->sceneObject().SetActive(true);
  shown->UpdateUI(dialogue.speakerName, dialogue.speakerIcon, dialogue.value);
}

}  // namespace BRIXTOOLS::DialogueSystem
