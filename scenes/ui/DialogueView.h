#pragma once
// A dialogue over a screen: a dimmed backdrop, and a card along the bottom with the line's panel
// (narration alone; the first speaker with the portrait on the left; the second with it on the
// right) and Next and Skip. Next first finishes a line still being typed, then moves on; Enter,
// Space and Esc work as the buttons do. The view closes at the end of the dialogue or on Skip,
// remembers in the store that it has been seen, and calls onClosed. While it is open the objects
// in hideWhileOpen are put away, and those that were up come back afterwards.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/events/CallbackList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine
namespace BRIXTOOLS::DialogueSystem {
class DialogueSystem;
class DialogueTreeSO;
}  // namespace BRIXTOOLS::DialogueSystem
class TextTyper;

namespace scenes::ui {

class DialogueBox : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> view;  // switched on to play the dialogue from its first line
  engine::Ref<BRIXTOOLS::DialogueSystem::DialogueSystem> system;
  std::array<engine::Ref<TextTyper>, 3> typers;  // narration, first speaker, second speaker
  engine::Ref<engine::Button> next, skip;
  std::vector<engine::Ref<engine::SceneObject>> hideWhileOpen;
  std::string seenKey;        // plain store entry, 1 once the dialogue has been seen
  std::string lastLineLabel = "Done";  // Next's label on the last line ("Next" before it)
  bool showOnStart = false;   // open at the start unless seenKey says it has been seen
  std::function<bool()> wanted;  // asked then too, when set: whether the dialogue fits the moment
  engine::CallbackList<> onClosed;

  bool Seen() const;
  void Open();
  void Next();   // finish the line being typed, or move on
  void Close();  // also marks it seen
  bool isOpen() const;

  void OnStarted() override;
  void LabelNext();  // after each line: "Next", or lastLineLabel on the last one

 private:
  std::vector<engine::Ref<engine::SceneObject>> putAway_;
};

// The view on `canvas`, closed, playing `tree`. Its typing delay is `secondsPerCharacter`.
DialogueBox& BuildDialogueView(engine::SceneObject& canvas, BRIXTOOLS::DialogueSystem::DialogueTreeSO& tree,
                               const std::string& seenKey, float secondsPerCharacter = 0.025f);

}  // namespace scenes::ui
