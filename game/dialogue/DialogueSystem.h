#pragma once
// Plays a dialogue asset in a scene: each enabling starts it again from the first line and
// announces that line; ShowNextDialogue (the view's next button) moves on, and the end is
// reported through onDialoguesCompleted. The position is the asset's, shared with every other
// player of the same asset.

#include "engine/events/CallbackList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/dialogue/DialogueEvent.h"
#include "game/dialogue/DialogueTreeSO.h"

namespace BRIXTOOLS::DialogueSystem {

class DialogueSystem : public engine::Component {
 public:
  engine::Ref<DialogueTreeSO> dialogueTree;
  DialogueEvent onCurrentDialogueUpdated;       // each line that becomes current
  engine::CallbackList<> onDialoguesCompleted;  // moved on past the last line

  void ShowNextDialogue();
  void OnCurrentDialogueUpdated(const Dialogue& dialogue);
  void OnDialoguesCompleted();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  engine::CallbackToken completedToken_ = 0;
  engine::CallbackToken updatedToken_ = 0;
  engine::Ref<DialogueTreeSO> subscribedTo_;
};

}  // namespace BRIXTOOLS::DialogueSystem
