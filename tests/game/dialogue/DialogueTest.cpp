// The dialogue player: the shared position in the asset, the three panels and the typing.

#include <gtest/gtest.h>

#include <ostream>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Json.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "game/GameAssets.h"
#include "game/dialogue/DialogueSpeakerUI.h"
#include "game/dialogue/DialogueSystem.h"
#include "game/dialogue/DialogueTreeSO.h"
#include "game/dialogue/DialogueUI.h"
#include "game/dialogue/TextTyper.h"
#include "engine/render/Texture.h"
#include "support/CaseNames.h"
#include "support/TestWorld.h"

using namespace BRIXTOOLS::DialogueSystem;

namespace {

Dialogue Line(std::string text, DialogueType type = DialogueType::DialogueOnly, std::string speaker = {}) {
  Dialogue d;
  // The name is copied before the text is moved into value; the other way round it would copy a
  // moved-from string.
  d.name = text;
  d.value = std::move(text);
  d.dialogueType = type;
  d.speakerName = std::move(speaker);
  return d;
}

class DialogueTest : public TestWorld {
 protected:
  DialogueTreeSO& Tree(std::vector<Dialogue> lines) {
    // The library takes ownership, so the returned reference is good for as long as the library
    // keeps the asset.
    auto& tree = static_cast<DialogueTreeSO&>(app().assets().Add(std::make_unique<DialogueTreeSO>()));
    tree.dialogues = std::move(lines);
    return tree;
  }
  // A player on the tree that writes down what it hears: the line's text, or "done".
  DialogueSystem& Player(DialogueTreeSO& tree, std::vector<std::string>& heard) {
    engine::SceneObject& o = Create("dialogue");
    // Enabling the player starts the dialogue and announces the first line. The object is
    // therefore off until the tree and both listeners are in place, otherwise "one" would go
    // unheard.
    o.SetActive(false);
    auto& player = o.AddComponent<DialogueSystem>();
    player.dialogueTree = tree;
    // heard is captured by reference, so the caller's vector must stay alive while lines can still
    // be announced.
    player.onCurrentDialogueUpdated.Add([&heard](const Dialogue& d) { heard.push_back(d.value); });
    player.onDialoguesCompleted.Add([&heard] { heard.push_back("done"); });
    o.SetActive(true);
    return player;
  }
  TextTyper& Typer(float delay) {
    engine::SceneObject& o = Create("typer");
    auto& label = o.AddComponent<engine::Text>();
    auto& typer = o.AddComponent<TextTyper>();
    typer.text = label;
    // Seconds between two characters.
    typer.delay = delay;
    return typer;
  }
  static std::string Shown(const TextTyper& t) { return t.text->text(); }
};

TEST_F(DialogueTest, ThreeLinesAnnounceInOrderThenCompletionIsReportedOnEveryFurtherCall) {
  DialogueTreeSO& tree = Tree({Line("one"), Line("two"), Line("three")});
  std::vector<std::string> heard;
  DialogueSystem& player = Player(tree, heard);
  EXPECT_EQ(heard, (std::vector<std::string>{"one"}));
  player.ShowNextDialogue();
  player.ShowNextDialogue();
  // Showing the last line does not complete the dialogue; that takes one more call.
  EXPECT_FALSE(tree.hasCompleted);
  player.ShowNextDialogue();
  player.ShowNextDialogue();
  EXPECT_EQ(heard, (std::vector<std::string>{"one", "two", "three", "done", "done"}));
  EXPECT_TRUE(tree.hasCompleted);
  // The calls after the end leave the index on the last line, 2 of 0 to 2, and do not run past it.
  EXPECT_EQ(tree.currentDialogueIndex, 2);
}

TEST_F(DialogueTest, EnablingAgainStartsOverButKeepsTheCompletedFlagUntilReset) {
  DialogueTreeSO& tree = Tree({Line("one"), Line("two")});
  std::vector<std::string> heard;
  DialogueSystem& player = Player(tree, heard);
  player.ShowNextDialogue();
  // Past the second and last line, so this call sets the completed flag that the test follows from
  // here on.
  player.ShowNextDialogue();
  player.sceneObject().SetActive(false);
  player.ShowNextDialogue();  // not listening while off
  heard.clear();
  player.sceneObject().SetActive(true);
  EXPECT_EQ(heard, (std::vector<std::string>{"one"}));
  EXPECT_TRUE(tree.hasCompleted);
  tree.ResetDialogueTree();
  EXPECT_FALSE(tree.hasCompleted);
  EXPECT_EQ(heard.size(), 1u);  // the reset announces nothing
}

TEST_F(DialogueTest, MovingToALineIsClampedToTheLines) {
  DialogueTreeSO& tree = Tree({Line("one"), Line("two"), Line("three")});
  std::vector<std::string> heard;
  Player(tree, heard);
  // With three lines, 10 becomes 2 and -1 becomes 0. The clamped jump still announces the line it
  // lands on, and reaching the last line this way does not count as completion.
  tree.MoveToDialogue(10);
  EXPECT_EQ(tree.currentDialogueIndex, 2);
  tree.MoveToDialogue(-1);
  EXPECT_EQ(tree.currentDialogueIndex, 0);
  EXPECT_EQ(heard, (std::vector<std::string>{"one", "three", "one"}));
  EXPECT_FALSE(tree.hasCompleted);
}

TEST_F(DialogueTest, AnEmptyDialogueAnnouncesNothingAndCompletesAtOnce) {
  DialogueTreeSO& tree = Tree({});
  std::vector<std::string> heard;
  DialogueSystem& player = Player(tree, heard);
  // There is no line to clamp to, so the move has no effect that listeners can hear.
  tree.MoveToDialogue(3);
  EXPECT_TRUE(heard.empty());
  // Asking for the current line of an empty tree yields an empty Dialogue.
  EXPECT_TRUE(tree.currentDialogue().value.empty());
  player.ShowNextDialogue();
  EXPECT_EQ(heard, (std::vector<std::string>{"done"}));
}

// The position lives in the asset and not in the player. Player a hears "one" twice because
// enabling b rewinds the shared tree; then first moves the index to 1 and second moves it to 2,
// and both players hear both moves.
TEST_F(DialogueTest, TwoPlayersOnOneAssetHearEveryLineAndMoveOnePosition) {
  DialogueTreeSO& tree = Tree({Line("one"), Line("two"), Line("three")});
  std::vector<std::string> a, b;
  DialogueSystem& first = Player(tree, a);
  DialogueSystem& second = Player(tree, b);  // its enabling goes back to line 0, heard by both
  first.ShowNextDialogue();
  second.ShowNextDialogue();
  EXPECT_EQ(a, (std::vector<std::string>{"one", "one", "two", "three"}));
  EXPECT_EQ(b, (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_EQ(tree.currentDialogueIndex, 2);
}

TEST_F(DialogueTest, TheViewShowsEachLineOnItsOwnPanelAndLeavesThemForAnUnknownKind) {
  engine::SceneObject& view = Create("view");
  auto& ui = view.AddComponent<DialogueUI>();
  DialogueSpeakerUI* panels[3];
  for (int i = 0; i < 3; ++i) {
    engine::SceneObject& p = view.CreateChild("panel" + std::to_string(i));
    auto& speaker = p.AddComponent<DialogueSpeakerUI>();
    auto& label = p.AddComponent<engine::Text>();
    auto& typer = p.AddComponent<TextTyper>();
    typer.text = label;
    speaker.dialogueText = typer;
    // Panel 0 stays without name label and icon, so the view is also tested on a panel that lacks
    // them.
    if (i > 0) speaker.nameText = p.CreateChild("name").AddComponent<engine::Text>();
    if (i > 0) speaker.icon = p.CreateChild("icon").AddComponent<engine::Image>();
    panels[i] = &speaker;
  }
  ui.dialogueOnly = panels[0];
  ui.speaker1 = panels[1];
  ui.speaker2 = panels[2];
  // Gives one digit per panel in the order dialogueOnly, speaker1, speaker2; "010" means that only
  // the first speaker's panel is on.
  auto shownPanels = [&] {
    std::string out;
    for (auto* p : panels) out += p->sceneObject().activeSelf() ? '1' : '0';
    return out;
  };

  Dialogue keeper = Line("Hello", DialogueType::Speaker1, "Keeper");
  keeper.speakerIcon = std::make_shared<engine::Sprite>("keeper", engine::Color::White());
  ui.UpdateUI(keeper);
  EXPECT_EQ(shownPanels(), "010");
  EXPECT_EQ(panels[1]->nameText->text(), "Keeper");
  // Compares pointers: the panel must show the very sprite the line carries.
  EXPECT_EQ(panels[1]->icon->sprite, keeper.speakerIcon);
  ui.UpdateUI(Line("Hi!", DialogueType::Speaker2, "You"));
  EXPECT_EQ(shownPanels(), "001");
  ui.UpdateUI(Line("The sun sets.", DialogueType::DialogueOnly));  // no name label: still typed
  EXPECT_EQ(shownPanels(), "100");
  // Gives the 13 characters time to be typed out before the text is compared.
  Step(60);
  EXPECT_EQ(panels[0]->dialogueText->text->text(), "The sun sets.");
  ui.UpdateUI(Line("??", DialogueType(7)));
  EXPECT_EQ(shownPanels(), "100");
  EXPECT_EQ(panels[0]->dialogueText->text->text(), "The sun sets.");
}

TEST_F(DialogueTest, TypesOneCharacterAStepOnRealTimeWhileTheGameIsFrozen) {
  // With the time scale at 0 scaled time stands still, so the typing below can only advance on
  // unscaled time.
  engine::Time::SetTimeScale(0.0f);
  TextTyper& typer = Typer(0.05f);
  typer.Play("abc");
  // Play empties the label at once, before a frame has run.
  EXPECT_EQ(Shown(typer), "");
  Step();  // the first character at the end of the first frame
  EXPECT_EQ(Shown(typer), "a");
  Step();
  // The second frame falls inside the 0.05 s pause, so nothing is added yet.
  EXPECT_EQ(Shown(typer), "a");
  // The limit is the 0.05 s delay plus a little slack for the frame length, so a character that
  // comes a whole delay late fails.
  EXPECT_TRUE(StepUntil([&] { return Shown(typer) == "ab"; }, 0.06f));
  EXPECT_TRUE(StepUntil([&] { return Shown(typer) == "abc"; }, 0.06f));
  EXPECT_TRUE(typer.isTyping());  // one more pause after the last character
  StepSeconds(0.1f);
  EXPECT_FALSE(typer.isTyping());
  EXPECT_EQ(Shown(typer), "abc");
}

TEST_F(DialogueTest, ANewPlayAbandonsTheLineBeingTyped) {
  TextTyper& typer = Typer(0.05f);
  typer.Play("first line");
  StepSeconds(0.12f);
  ASSERT_FALSE(Shown(typer).empty());
  typer.Play("xyz");
  EXPECT_EQ(Shown(typer), "");
  // Long enough for both texts to finish: the old line's ten characters need about 0.5 s, so if
  // its typing were still running, its characters would show up here.
  StepSeconds(1.0f);
  EXPECT_EQ(Shown(typer), "xyz");
}

TEST_F(DialogueTest, SwitchingTheTyperOffFreezesThePartLineAndPlayStartsOver) {
  TextTyper& typer = Typer(0.05f);
  typer.Play("abcdef");
  // Time for only a character or two of the six, so the line is cut off partway.
  StepSeconds(0.08f);
  typer.SetEnabled(false);
  std::string part = Shown(typer);
  ASSERT_FALSE(part.empty());
  // A full second would finish the line if the typing went on while the component is disabled.
  StepSeconds(1.0f);
  EXPECT_EQ(Shown(typer), part);
  typer.SetEnabled(true);
  // Play does not pick up the frozen part; it clears the label and types from the first character.
  typer.Play("abcdef");
  EXPECT_EQ(Shown(typer), "");
  StepSeconds(1.0f);
  EXPECT_EQ(Shown(typer), "abcdef");
}

TEST_F(DialogueTest, TypesWholeCharactersAndEndsAtOnceOnAnEmptyLine) {
  TextTyper& typer = Typer(0.05f);
  typer.Play("é!");
  Step();
  EXPECT_EQ(Shown(typer), "é");  // both bytes in one step
  StepSeconds(0.2f);
  EXPECT_EQ(Shown(typer), "é!");
  // An empty line has ended after one frame, without the closing pause that follows the last
  // character of other lines.
  typer.Play("");
  Step();
  EXPECT_EQ(Shown(typer), "");
  EXPECT_FALSE(typer.isTyping());
}

TEST_F(DialogueTest, CompleteShowsTheWholeLineAtOnce) {
  TextTyper& typer = Typer(0.05f);
  typer.Play("a long line");
  Step();
  // Also drops the closing pause, so isTyping() is false without another frame.
  typer.Complete();
  EXPECT_EQ(Shown(typer), "a long line");
  EXPECT_FALSE(typer.isTyping());
}

// ---- Content --------------------------------------------------------------------------------

struct BadTree {
  const char* what;
  const char* json;
  // Text that the error's path must contain.
  const char* field;
};

// Listings and failures show the case by its name, not its bytes.
void PrintTo(const BadTree& c, std::ostream* os) { *os << c.what; }

class DialogueContentTest : public ::testing::TestWithParam<BadTree> {};

TEST_P(DialogueContentTest, IsRefusedNamingTheField) {
  engine::AssetLibrary lib;
  game::RegisterAssetTypes(lib);
  // Either call may throw: the text is read first and references between assets are resolved
  // afterwards. FAIL() is reached only if both accept the content, and an exception of another
  // type fails the test as well.
  try {
    lib.LoadText(GetParam().json, "dialogue/greeting.json");
    lib.ResolveAll();
    FAIL() << "accepted";
  } catch (const engine::AssetError& e) {
    EXPECT_EQ(e.file(), "dialogue/greeting.json");
    // A substring is enough, because the path may also name the line that holds the field.
    EXPECT_NE(e.path().find(GetParam().field), std::string::npos) << e.path();
  }
}

// The speaker without a name is expected under dialogues[0], the line as a whole, while the other
// cases name the field itself.
const BadTree kBadTrees[] = {
    {"unknown kind", R"({"type": "DialogueTreeSO", "dialogues": [{"value": "hi", "dialogueType": "Speaker3"}]})",
     "dialogueType"},
    {"speaker without a name", R"({"type": "DialogueTreeSO", "dialogues": [{"value": "hi", "dialogueType": "Speaker1"}]})",
     "dialogues[0]"},
    {"missing text", R"({"type": "DialogueTreeSO", "dialogues": [{"dialogueType": "DialogueOnly"}]})", "value"},
    {"unknown portrait",
     R"({"type": "DialogueTreeSO", "dialogues": [{"value": "hi", "dialogueType": "Speaker1",
         "speakerName": "Keeper", "speakerIcon": "Nobody"}]})",
     "speakerIcon"},
};
INSTANTIATE_TEST_SUITE_P(BadTrees, DialogueContentTest, ::testing::ValuesIn(kBadTrees),
                         testing_support::NamedBy<&BadTree::what>{});

TEST(DialogueContent, ReadsLinesWithTheirPortraits) {
  engine::AssetLibrary lib;
  game::RegisterAssetTypes(lib);
  lib.LoadText(R"({"assets": [
      {"type": "PortraitSprite", "name": "Keeper", "headwear": "cap", "skin": [0.9, 0.7, 0.6],
       "hair": [0.5, 0.5, 0.5], "hat": [0.3, 0.4, 0.3], "coat": [0.4, 0.3, 0.2], "backdrop": [0.8, 0.7, 0.4],
       "moustache": true},
      {"type": "DialogueTreeSO", "name": "Greeting", "dialogues": [
        {"value": "Morning.", "dialogueType": "DialogueOnly"},
        {"name": "hello", "value": "Welcome!", "dialogueType": "Speaker1", "speakerName": "Tom",
         "speakerIcon": "Keeper", "listenerName": "You"}]}]})",
               "dialogue.json");
  // The line refers to its portrait by name, so the sprite can be checked only after this step.
  lib.ResolveAll();
  auto* tree = lib.Find<DialogueTreeSO>("Greeting");
  ASSERT_NE(tree, nullptr);
  // Fatal, because the next line indexes element 1.
  ASSERT_EQ(tree->dialogues.size(), 2u);
  const Dialogue& hello = tree->dialogues[1];
  EXPECT_EQ(hello.dialogueType, DialogueType::Speaker1);
  EXPECT_EQ(hello.speakerName, "Tom");
  EXPECT_EQ(hello.listenerName, "You");
  ASSERT_TRUE(hello.speakerIcon && hello.speakerIcon->texture);
  EXPECT_EQ(hello.speakerIcon->texture->width(), 192);
  // A line that gives no portrait is valid and keeps a null icon.
  EXPECT_EQ(tree->dialogues[0].speakerIcon, nullptr);
}

}  // namespace
