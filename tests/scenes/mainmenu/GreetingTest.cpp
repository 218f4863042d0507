// The keeper's greeting in the main menu: shown to a new player before the tutorial, read through
// or skipped with the keys, remembered across a restart, and never in a veteran's way.

#include "scenes/mainmenu/Greeting.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/assets/AssetLibrary.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/render/Camera.h"
#include "game/core/SceneType.h"
#include "game/dialogue/DialogueSpeakerUI.h"
#include "game/dialogue/DialogueSystem.h"
#include "game/dialogue/TextTyper.h"
#include "game/tutorial/TutorialManager.h"
#include "scenes/ui/DialogueView.h"
#include "scenes/ui/Layout.h"
#include "scenes/mainmenu/MenuWorld.h"

namespace {

using engine::Input;
using engine::Key;
using scenes::ui::DialogueBox;

class GreetingTest : public testing_support::MenuWorld {
 protected:
  // Found anew on each call, hidden or not, so it still gives the right box after a restart has
  // replaced the world.
  DialogueBox& Box() { return *world().FindFirst<DialogueBox>(true); }
  engine::SceneObject& FirstStep() { return *world().FindFirst<TutorialManager>(true)->panelinfo[0].Panel; }
  // One frame with the key down and one with it up, so that the next call is a new press and not
  // the same key held.
  void Press(Key key) {
    Input::SimulateKey(key, true);
    Step();
    Input::SimulateKey(key, false);
    Step();
  }
  // The line being shown, whole or in part.
  std::string Shown() {
    for (auto& t : Box().typers)
      if (t && t->isActiveAndEnabled()) return t->text->text();
    // No typer is active; the dash keeps this apart from a line that has typed nothing yet.
    return "-";
  }
};

TEST_F(GreetingTest, ANewPlayerIsGreetedBeforeTheTutorialAndReadsItThroughWithEnter) {
  OpenMenu();
  DialogueBox& box = Box();
  ASSERT_TRUE(box.isOpen());
  EXPECT_FALSE(FirstStep().activeSelf()) << "the tutorial waits for the keeper";
  const auto& lines = box.system->dialogueTree->dialogues;
  ASSERT_GE(lines.size(), 3u);
  std::set<BRIXTOOLS::DialogueSystem::DialogueType> kinds;
  for (const auto& line : lines) kinds.insert(line.dialogueType);
  EXPECT_EQ(kinds.size(), 3u) << "narration and both speakers";

  EXPECT_NE(Shown(), lines[0].value) << "typed out, not all at once";
  Press(Key::Return);  // finishes the line being typed
  EXPECT_EQ(Shown(), lines[0].value);
  Press(Key::Return);  // on to the next
  // Time enough for the second line to type itself out with no key pressed.
  StepSeconds(8.0f);
  EXPECT_EQ(Shown(), lines[1].value);
  auto* speaker = box.typers[1]->GetComponent<DialogueSpeakerUI>();
  EXPECT_EQ(speaker->nameText->text(), lines[1].speakerName);
  EXPECT_TRUE(speaker->icon->sprite && speaker->icon->sprite->texture) << "a painted portrait";

  EXPECT_EQ(scenes::ui::ButtonLabel(*box.next)->text(), "Next");
  // Jumps straight to the last line, whose index is one less than the count; the button's label
  // must change at once, with no frame in between.
  box.system->dialogueTree->MoveToDialogue(int(lines.size()) - 1);
  EXPECT_EQ(scenes::ui::ButtonLabel(*box.next)->text(), "Let's go!");
  // A line can take two presses, one to finish it and one to move on. The limit of 40 ends the
  // loop if the box never closes.
  for (int presses = 0; box.isOpen() && presses < 40; ++presses) Press(Key::Return);
  EXPECT_FALSE(box.isOpen());
  EXPECT_TRUE(FirstStep().activeSelf()) << "the tutorial goes on from its first step";
  EXPECT_EQ(app().store().GetInt(scenes::kGreetingSeenKey), 1);
  // The box and lines taken above belong to the run before the restart, so the checks below look
  // everything up again.
  Restart();
  OpenMenu();
  EXPECT_FALSE(Box().isOpen());
  EXPECT_TRUE(FirstStep().activeSelf());
}

TEST_F(GreetingTest, EscSkipsTheGreetingForGood) {
  OpenMenu();
  ASSERT_TRUE(Box().isOpen());
  // A single press must close the whole greeting, however many lines are left.
  Press(Key::Escape);
  EXPECT_FALSE(Box().isOpen());
  EXPECT_TRUE(FirstStep().activeSelf());
  Restart();
  OpenMenu();
  EXPECT_FALSE(Box().isOpen());
}

TEST_F(GreetingTest, APlayerWhoFinishedTheTutorialIsNotGreeted) {
  app().store().SetInt("Tutorial", 1);
  OpenMenu();
  EXPECT_FALSE(Box().isOpen());
}

TEST_F(GreetingTest, EveryLineFitsItsPanelInASmallWindow) {
  // Set before the menu opens, so the layout is built for the small window from the start.
  engine::Screen::SetSize(800, 600);
  OpenMenu();
  DialogueBox& box = Box();
  // Each round handles one line: the first Next completes it so that its full length is measured,
  // the second moves on, and after the last line closes the box.
  for (int line = 0; box.isOpen() && line < 40; ++line) {
    box.Next();  // the whole line at once
    Step();
    for (engine::Text* t : world().FindAll<engine::Text>()) {
      // Only text in view inside the dialogue box is measured, not the rest of the menu.
      if (t->isActiveAndEnabled() && t->sceneObject().IsDescendantOf(*box.view)) {
        EXPECT_TRUE(scenes::ui::TextFits(*t)) << "\"" << t->text() << "\" on " << t->sceneObject().name();
      }
    }
    box.Next();
    Step();
  }
  EXPECT_FALSE(box.isOpen());
  // The window size is static and would outlast this test. The checks above do not end the test
  // when they fail, so this line is still reached.
  engine::Screen::SetSize(1280, 720);
}

class AutoplayedGreeting : public GreetingTest {
 protected:
  // Set in the constructor because the fixture's SetUp runs after it, so the run starts with the
  // scripted player already on.
  AutoplayedGreeting() { autoplay = true; }
};

TEST_F(AutoplayedGreeting, TheScriptedPlayerReadsTheGreetingThroughAndGoesOn) {
  OpenMenu();
  ASSERT_TRUE(Box().isOpen());
  ASSERT_TRUE(StepUntil([&] { return !Box().isOpen(); }, 20.0f)) << "the greeting held the scripted player up";
  // Closing alone does not tell reading from skipping; the completed flag of the dialogue does.
  EXPECT_TRUE(Box().system->dialogueTree->hasCompleted) << "read to the end, not skipped";
  EXPECT_TRUE(StepUntil([] { return TutorialManager::MainTutorialFinished(); }, 10.0f));
}

}  // namespace
