#pragma once
// A dialogue as a data asset: its lines in order, and the position in them. The position lives
// here, not in a scene, so every dialogue player on the same asset sees and moves the one position,
// and it lasts for the whole run (it is not stored).
//
// Content: {"type": "DialogueTreeSO", "name": ..., "dialogues": [{"name"?, "value",
// "dialogueType": "DialogueOnly" | "Speaker1" | "Speaker2", "speakerName"?, "speakerIcon"?,
// "listenerName"?, "listenerIcon"?}, ...]}. Icons name Sprite assets; a speaker's line needs
// a speaker's name.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/events/CallbackList.h"
#include "game/dialogue/Dialogue.h"

namespace BRIXTOOLS::DialogueSystem {

class DialogueTreeSO : public engine::DataAsset {
 public:
  std::vector<Dialogue> dialogues;
  bool hasCompleted = false;  // the player has moved on past the last line
  std::int32_t currentDialogueIndex = 0;
  engine::CallbackList<> onDialoguesCompleted;
  engine::CallbackList<const Dialogue&> onCurrentDialogueUpdated;

  // The line at the position; an empty line while there are none.
  const Dialogue& currentDialogue() const;

  void MoveToDialogue(int index);  // clamped to the lines; announces the line there
  void ProgressDialogueTree();     // the next line, or completion (again) from the last one
  void ResetDialogueTree();        // back to the first line, not completed; announces nothing

  void Read(const engine::JsonNode& node) override;
  void Resolve(const engine::AssetLibrary& library) override;
  void OnEnabled() override;

 private:
  void Announce();
  struct IconNames {
    std::string speaker, listener;
  };
  std::vector<IconNames> iconNames_;  // from Read, for Resolve
};

}  // namespace BRIXTOOLS::DialogueSystem
