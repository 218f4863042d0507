/*
 * Holds the lines of a dialogue and the current position, and tells listeners when either a line
 * becomes current or the end is passed. Read fills the lines from JSON and sets icon names aside;
 * Resolve later turns those names into sprites. Moving and progressing both end in Announce,
 * whereas a reset is silent.
 */
#include "game/dialogue/DialogueTreeSO.h"

#include <algorithm>
#include <fmt/format.h>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Json.h"

namespace BRIXTOOLS::DialogueSystem {

const Dialogue& DialogueTreeSO::currentDialogue() const {
  // A static blank line, so the returned reference stays valid when there are no lines.
  static const Dialogue kNone;
  if (dialogues.empty()) return kNone;
  // The index can lie outside the list after the lines have changed: 5 with three lines left gives
  // the last, 2.
  return dialogues[std::size_t(std::clamp<std::int32_t>(currentDialogueIndex, 0, std::int32_t(dialogues.size()) - 1))];
}

void DialogueTreeSO::Announce() {
  if (dialogues.empty() || onCurrentDialogueUpdated.empty()) return;
  // A copy: a listener may change the lines while it is being told of one.
  Dialogue line = currentDialogue();
  onCurrentDialogueUpdated.Invoke(line);
}

void DialogueTreeSO::MoveToDialogue(int index) {
  // At least 0 even without lines, because std::clamp needs an upper bound no lower than the lower
  // one.
  int last = std::max(0, int(dialogues.size()) - 1);
  currentDialogueIndex = std::clamp(index, 0, last);
  Announce();
}

void DialogueTreeSO::ProgressDialogueTree() {
  // The size is cast before subtracting, so an empty list gives -1 and not a huge unsigned number,
  // and completes at once. With three lines, two calls reach index 2 and the third reports the
  // end.
  if (currentDialogueIndex < std::int32_t(dialogues.size()) - 1) {
    ++currentDialogueIndex;
    Announce();
    return;
  }
  // The position stays on the last line, so every further call reports the end again.
  hasCompleted = true;
  onDialoguesCompleted.Invoke();
}

void DialogueTreeSO::ResetDialogueTree() {
  // The flag is cleared here and not by MoveToDialogue, so replaying from the first line leaves it
  // set.
  hasCompleted = false;
  currentDialogueIndex = 0;
}

void DialogueTreeSO::OnEnabled() { Announce(); }

void DialogueTreeSO::Read(const engine::JsonNode& node) {
  dialogues.clear();
  iconNames_.clear();
  auto optional = [](const engine::JsonNode& n, std::string_view key) {
    return n.Has(key) ? n.GetString(key) : std::string();
  };
  for (const engine::JsonNode& l : node["dialogues"].Elements()) {
    Dialogue line;
    line.name = optional(l, "name");
    line.value = l.GetString("value");
    std::string type = l.GetString("dialogueType");
    if (type == "DialogueOnly") line.dialogueType = DialogueType::DialogueOnly;
    else if (type == "Speaker1") line.dialogueType = DialogueType::Speaker1;
    else if (type == "Speaker2") line.dialogueType = DialogueType::Speaker2;
    else l["dialogueType"].Fail("must be DialogueOnly, Speaker1 or Speaker2");
    line.speakerName = optional(l, "speakerName");
    line.listenerName = optional(l, "listenerName");
    // Narration may go without a speaker, but a line on a speaker's panel may not.
    if (line.dialogueType != DialogueType::DialogueOnly && line.speakerName.empty())
      l.Fail("a speaker's line needs a speakerName");
    // Added together with the line, so both lists share one index, which Resolve relies on.
    iconNames_.push_back({optional(l, "speakerIcon"), optional(l, "listenerIcon")});
    dialogues.push_back(std::move(line));
  }
}

void DialogueTreeSO::Resolve(const engine::AssetLibrary& library) {
  // Bounded by both lists, since the lines are open to change after reading. A line without an
  // icon name keeps the sprite it has.
  for (std::size_t i = 0; i < iconNames_.size() && i < dialogues.size(); ++i) {
    const IconNames& n = iconNames_[i];
    if (!n.speaker.empty())
      dialogues[i].speakerIcon =
          library.Get<engine::SpriteAsset>(n.speaker, fmt::format("dialogues[{}].speakerIcon", i)).sprite;
    if (!n.listener.empty())
      dialogues[i].listenerIcon =
          library.Get<engine::SpriteAsset>(n.listener, fmt::format("dialogues[{}].listenerIcon", i)).sprite;
  }
}

}  // namespace BRIXTOOLS::DialogueSystem
