/*
 * Passes a dialogue asset's two events on to this component's own lists while it is enabled. Calls
 * go down to the asset, which holds the position, and its announcements come back through the
 * subscriptions made in OnEnabled.
 */
#include "game/dialogue/DialogueSystem.h"

namespace BRIXTOOLS::DialogueSystem {

void DialogueSystem::OnEnabled() {
  DialogueTreeSO* tree = dialogueTree.get();
  if (!tree) return;
  engine::Ref<DialogueSystem> self(this);
  completedToken_ = tree->onDialoguesCompleted.Add(self, [self] { self->OnDialoguesCompleted(); });
  updatedToken_ = tree->onCurrentDialogueUpdated.Add(self, [self](const Dialogue& d) { self->OnCurrentDialogueUpdated(d); });
  subscribedTo_ = tree;
  // Must follow the subscriptions: the move announces the first line during the call, and a later
  // listener would miss it.
  tree->MoveToDialogue(0);
}

void DialogueSystem::OnDisabled() {
  // From the asset subscribed to, even if another one has been set since.
  if (DialogueTreeSO* tree = subscribedTo_.get()) {
    tree->onDialoguesCompleted.Remove(completedToken_);
    tree->onCurrentDialogueUpdated.Remove(updatedToken_);
  }
  // Forgetting the asset keeps a second disabling from removing the old tokens again.
  subscribedTo_ = {};
}

void DialogueSystem::ShowNextDialogue() {
  if (DialogueTreeSO* tree = dialogueTree.get()) tree->ProgressDialogueTree();
}

void DialogueSystem::OnCurrentDialogueUpdated(const Dialogue& dialogue) { onCurrentDialogueUpdated.Invoke(dialogue); }

void DialogueSystem::OnDialoguesCompleted() { onDialoguesCompleted.Invoke(); }

}  // namespace BRIXTOOLS::DialogueSystem
