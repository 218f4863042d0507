/*
 * Builds a dialogue card under a canvas and runs its opening, paging and closing. Everything hangs
 * on one view object: switching it on starts the player inside it, and each line the player
 * reports goes to the panels and to the label of Next. Next either completes the line being typed
 * or asks the player for another. Skip, the back key and the end of the dialogue all end in Close,
 * which marks it seen, restores what Open hid and then tells the listeners.
 */
#include "scenes/ui/DialogueView.h"

#include "engine/scene/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "game/dialogue/DialogueSpeakerUI.h"
#include "game/dialogue/DialogueSystem.h"
#include "game/dialogue/DialogueTreeSO.h"
#include "game/dialogue/DialogueUI.h"
#include "game/dialogue/TextTyper.h"
#include "scenes/ui/Layout.h"
#include "scenes/ui/MenuNavigator.h"

namespace scenes::ui {

using engine::Color;
using engine::Ref;
using engine::SceneObject;
using engine::Vec2;
using namespace BRIXTOOLS::DialogueSystem;

// With an empty key nothing is looked up and the answer is false, so such a dialogue can open
// again at every start.
bool DialogueBox::Seen() const { return !seenKey.empty() && engine::PreferenceStore::Current().GetInt(seenKey, 0) == 1; }

bool DialogueBox::isOpen() const { return view && view->activeSelf(); }

void DialogueBox::Open() {
  if (!view || isOpen()) return;
  putAway_.clear();
  // Only objects that are up now are recorded, so Close does not switch on something that was
  // already hidden before the dialogue.
  for (auto& o : hideWhileOpen)
    if (o && o->activeSelf()) {
      o->SetActive(false);
      putAway_.push_back(o);
    }
  view->SetActive(true);  // the player starts the dialogue from its first line
}

void DialogueBox::Next() {
  // A typer on a hidden panel is passed over, so a line left half typed there cannot swallow the
  // press.
  for (auto& t : typers)
    if (TextTyper* typer = t.get(); typer && typer->isActiveAndEnabled() && typer->isTyping()) {
      typer->Complete();
      return;
    }
  if (system) system->ShowNextDialogue();
}

void DialogueBox::Close() {
  // A second Close on a closed box does nothing, so onClosed fires once per opening.
  if (!isOpen()) return;
  view->SetActive(false);
  if (!seenKey.empty()) engine::PreferenceStore::Current().SetInt(seenKey, 1);
  for (auto& o : putAway_)
    if (o) o->SetActive(true);
  // Cleared before the listeners run, with the view already off, so a listener may call Open again
  // and start a fresh list.
  putAway_.clear();
  onClosed.Invoke();
}

void DialogueBox::LabelNext() {
  engine::Text* label = next ? ButtonLabel(*next) : nullptr;
  const DialogueTreeSO* tree = system ? system->dialogueTree.get() : nullptr;
  if (!label || !tree) return;
  // With three lines, index 2 is the last. The size is cast before the subtraction, so an empty
  // tree compares with -1 and counts as being on its last line instead of wrapping round.
  bool last = tree->currentDialogueIndex >= std::int32_t(tree->dialogues.size()) - 1;
  label->SetText(last ? lastLineLabel : "Next");
}

void DialogueBox::OnStarted() {
  // The stored flag is checked before wanted, so the callback is not asked about a dialogue
  // already seen.
  if (showOnStart && !Seen() && (!wanted || wanted())) Open();
}

namespace {

// The choices that tell the three panels apart; right has no effect unless portrait is set.
struct Side {
  const char* name;
  bool portrait;
  bool right;  // the portrait on the right, the text on the left
};

// Makes one hidden panel filling the card and hands its typer back through the last parameter, so
// that Next can find it.
DialogueSpeakerUI& BuildPanel(SceneObject& card, const Side& side, float delay, Ref<TextTyper>& typer) {
  SceneObject& panel = Fill(card, side.name);
  auto& speaker = panel.AddComponent<DialogueSpeakerUI>();
  const Color ink{0.98f, 0.96f, 0.9f, 1.0f};
  engine::Text* text = nullptr;
  if (side.portrait) {
    Vec2 anchor{side.right ? 1.0f : 0.0f, 0.0f};
    // Points from the panel's edge towards its middle, so one set of offsets serves both sides:
    // the frame sits at +22 on the left and -22 on the right.
    float out = side.right ? -1.0f : 1.0f;
    SceneObject& frame = Panel(panel, "PortraitFrame", anchor, anchor, {out * 22.0f, 40.0f}, {204, 204},
                               Color{0.98f, 0.9f, 0.62f, 1.0f});
    engine::Image* portrait = Panel(frame, "Portrait", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {192, 192}, Color::White())
                         .GetComponent<engine::Image>();
    portrait->preserveAspect = true;
    speaker.icon = *portrait;
    Vec2 plateAnchor{side.right ? 1.0f : 0.0f, 1.0f};
    // The frame ends 226 units in (22 + 204), so 240 leaves a gap of 14. The pivot's 0.5 height
    // makes the plate straddle the card's top edge.
    SceneObject& plate = Panel(panel, "NamePlate", plateAnchor, {plateAnchor.x, 0.5f}, {out * 240.0f, 0.0f},
                               {400, 44}, Color{0.55f, 0.3f, 0.12f, 1.0f});
    speaker.nameText = Label(plate, "Name", "", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {384, 40}, 24,
                             engine::TextAlign::MiddleCenter, colors::kGold);
    // Anchored to the side away from the portrait. On the 1060 wide card the left-hand version
    // runs from 264 to 1024, clear of the frame's end at 226.
    text = &Label(panel, "Line", "", {side.right ? 0.0f : 1.0f, 1.0f}, {side.right ? 0.0f : 1.0f, 1.0f},
                  {side.right ? 36.0f : -36.0f, -32.0f}, {760, 120}, 27, engine::TextAlign::UpperLeft, ink);
  } else {
    text = &Label(panel, "Line", "", {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -30}, {920, 124}, 28,
                  engine::TextAlign::UpperCenter, Color{1.0f, 0.9f, 0.65f, 1.0f});
  }
  text->raycastTarget = false;
  auto& t = panel.AddComponent<TextTyper>();
  t.text = *text;
  t.delay = delay;
  speaker.dialogueText = t;
  typer = t;
  panel.SetActive(false);
  return speaker;
}

}  // namespace

DialogueBox& BuildDialogueView(SceneObject& canvas, DialogueTreeSO& tree, const std::string& seenKey,
                               float secondsPerCharacter) {
  SceneObject& holder = canvas.CreateChild("Dialogue");
  // The box lives on the holder, not on the view it switches, so it stays active while the
  // dialogue is closed and OnStarted can still open it.
  auto& box = holder.AddComponent<DialogueBox>();
  box.seenKey = seenKey;

  // The backdrop takes the pointer: nothing under the dialogue can be pressed while it talks.
  SceneObject& view = Fill(holder, "View");
  view.AddComponent<engine::Image>().color = Color{0.0f, 0.0f, 0.0f, 0.45f};
  auto& scope = view.AddComponent<FocusScope>();
  SceneObject& card = Panel(view, "Card", {0.5f, 0}, {0.5f, 0}, {0, 24}, {1060, 214}, Color{0.1f, 0.07f, 0.05f, 0.94f});
  Panel(card, "Trim", {0.5f, 1}, {0.5f, 1}, {0, 0}, {1060, 5}, colors::kGold);

  auto& ui = view.AddComponent<DialogueUI>();
  ui.dialogueOnly = BuildPanel(card, {"Narration", false, false}, secondsPerCharacter, box.typers[0]);
  ui.speaker1 = BuildPanel(card, {"Speaker1", true, false}, secondsPerCharacter, box.typers[1]);
  ui.speaker2 = BuildPanel(card, {"Speaker2", true, true}, secondsPerCharacter, box.typers[2]);

  // The buttons reach 58 units up the 214 high card, which is 156 below its top; the line boxes
  // end at 152 and 154, so making either taller would run into them.
  engine::Button& next = MakeButton(card, "Next", "Next", {0.5f, 0}, {0.5f, 0}, {90, 12}, {170, 46}, colors::kGo, 24);
  engine::Button& skip = MakeButton(card, "Skip", "Skip (Esc)", {0.5f, 0}, {0.5f, 0}, {-90, 12}, {170, 46},
                                    colors::kQuiet, 22);
  box.next = next;
  box.skip = skip;
  scope.firstFocus = next;

  // The player is below the view, after the card, so every opening starts the dialogue over once
  // the panels it shows are there.
  auto& player = view.CreateChild("Player").AddComponent<DialogueSystem>();
  player.dialogueTree = tree;
  Ref<DialogueUI> uiRef(&ui);
  player.onCurrentDialogueUpdated.Add(uiRef, [uiRef](const Dialogue& d) { uiRef->UpdateUI(d); });
  Ref<DialogueBox> boxRef(&box);
  player.onCurrentDialogueUpdated.Add(boxRef, [boxRef](const Dialogue&) { boxRef->LabelNext(); });
  player.onDialoguesCompleted.Add(boxRef, [boxRef] { boxRef->Close(); });
  box.system = player;
  box.view = view;
  next.onClick.Add(boxRef, [boxRef] { boxRef->Next(); });
  skip.onClick.Add(boxRef, [boxRef] { boxRef->Close(); });
  scope.onBack.Add(boxRef, [boxRef] { boxRef->Close(); });
  // Left closed once everything is wired, so the dialogue waits for Open.
  view.SetActive(false);
  return box;
}

}  // namespace scenes::ui
