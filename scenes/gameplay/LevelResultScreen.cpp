/*
 * Builds the level's part of the result screen once, then refills it for each outcome.
 * BuildLevelResult creates the widgets on the given screen, stores the changing ones in a
 * LevelResultPanel and hands the rest back in LevelResultParts. Show later reads the level, its
 * stars and its objectives through the level manager and the quest manager, and writes them into
 * those stored widgets. The two heading objects, their tips and the popup start inactive, so
 * nothing of a result shows before Show picks an outcome. Restart, Next level and Main menu call
 * straight into the level manager.
 */
#include "scenes/gameplay/LevelResultScreen.h"

#include <fmt/format.h>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelsData.h"
#include "game/levels/PrisonLevelManager.h"
#include "game/levels/PrisonQuestManager.h"
#include "game/tutorial/tutorialPanelController.h"
#include "scenes/ui/Layout.h"
#include "scenes/ui/PanelMotion.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Ref;
using engine::SceneObject;
using engine::TextAlign;
using namespace ui;

const Color kStarOn = colors::kGold;
const Color kStarOff{1.0f, 1.0f, 1.0f, 0.18f};
const Color kDone{0.45f, 0.9f, 0.45f, 1.0f};

// A tutorial tip: a card with a line of advice and a button that closes it. It has a band of its
// own above the buttons, under the leaderboard, the objectives and the horse's XP, so the result
// it talks about (the place, the times, the reward) stays in view beside it.
SceneObject& Tip(SceneObject& parent, const std::string& name, const std::string& text, engine::Button*& close) {
  // Measured from the top of the 700 high screen, the card covers 544 to 608; the buttons begin at
  // 700 - 20 - 64 = 616, so 8 units stay free between them. A taller card or longer text has to
  // fit that gap. The close button goes back through `close` with no handler on it yet.
  SceneObject& card = Panel(parent, name, {1, 1}, {1, 1}, {-30, -544}, {740, 64}, {0.12f, 0.3f, 0.55f, 0.97f});
  Label(card, "Text", text, {0, 0.5f}, {0, 0.5f}, {14, 0}, {596, 60}, 18, TextAlign::MiddleLeft).wrap = true;
  close = &MakeButton(card, "OkButton", "OK", {1, 0.5f}, {1, 0.5f}, {-10, 0}, {110, 48}, colors::kGo, 24);
  GrowIn(card);
  card.SetActive(false);
  return card;
}

}  // namespace

// Can be called again for each result, since it overwrites text, colours and active flags and
// creates nothing. Missing widgets are skipped. Without a manager there is no level, so the level
// line keeps its old text and the stars go dark.
void LevelResultPanel::Show(bool won) {
  won_ = won;
  if (completeScreen) completeScreen->SetActive(won);
  if (failedScreen) failedScreen->SetActive(!won);
  PrisonLevelManager* m = manager.get();
  BRIXTOOLS::LevelManagement::LevelData* level = m ? m->CurrentLevelData() : nullptr;
  // The index counts from 0 and the screen from 1: with 5 levels, index 4 reads "Level 5", and 4 +
  // 1 >= 5 makes it the last one. Without level data `last` stays false, so an unknown list never
  // announces a champion.
  int index = m && m->levelsData ? m->levelsData->CurrentLevelIndex : 0;
  bool last = m && m->levelsData && index + 1 >= m->levelsData->count();
  if (title) title->SetText(won ? (last ? "Champion!" : "Level complete!") : "Level failed");
  // Stars come from the objectives, but only first place clears a level: a lost race that ticked
  // every objective says so, or the screen reads as a contradiction.
  if (levelLine && level)
    levelLine->SetText(fmt::format("Level {}: {}   best {} of 3 stars{}", index + 1, level->levelName,
                                   level->highScore, won ? "" : "   (win the race to clear it)"));
  // Lights the stars from the left: a score of 2 turns on indexes 0 and 1 and dims index 2. This
  // is the current score; the level line above shows the high score.
  int earned = level ? level->currentScore : 0;
  for (std::size_t i = 0; i < stars.size(); ++i)
    if (stars[i]) stars[i]->color = int(i) < earned ? kStarOn : kStarOff;

  // The quest manager sits in the level's own object tree, not on this screen, so it is looked up
  // on each call instead of being kept.
  auto* quests = engine::FindFirst<PrisonQuestManager>(true);
  for (std::size_t i = 0; i < objectiveRows.size(); ++i) {
    // Rows beyond the level's objectives are hidden: two objectives leave the third row off.
    // Objectives beyond the rows are not shown. Names and progress are read with the row's index,
    // so the three vectors must keep the same length.
    bool used = quests && i < quests->quests.size();
    if (objectiveRows[i]) objectiveRows[i]->SetActive(used);
    if (!used) continue;
    const PrisonQuest& q = quests->quests[i];
    if (objectiveNames[i]) {
      objectiveNames[i]->SetText(fmt::format("{} {}: {}", q.hasCompleted ? "[x]" : "[ ]", q.name, q.description));
      objectiveNames[i]->color = q.hasCompleted ? kDone : colors::kInk;
    }
    if (objectiveProgress[i]) objectiveProgress[i]->SetText(QuestProgressDisplay::ProgressText(q));
  }
  // A lost race hides the button, as the next level is opened by a win alone. The label is set
  // either way, so it is right whenever the button shows.
  if (nextButton) {
    nextButton->sceneObject().SetActive(won);
    if (engine::Text* label = ButtonLabel(*nextButton)) label->SetText(last ? "Finish" : "Next level");
  }
}

LevelResultParts BuildLevelResult(SceneObject& screen, PrisonLevelManager& manager) {
  LevelResultParts parts;
  auto& panel = screen.AddComponent<LevelResultPanel>();
  panel.manager = manager;
  parts.panel = &panel;

  // The headings: one object for each outcome, so each carries its own tip.
  SceneObject& complete = Fill(screen, "LevelComplete");
  complete.AddComponent<LevelCompleteTutorial>();
  parts.completeTip = &Tip(complete, "LevelCompleteTip",
                           "You won, and the next level is open! Each race costs health, love and energy: rest "
                           "your horse in the stable when it runs low.",
                           parts.completeTipClose);
  // Both headings start off and Show turns on exactly one. A tip inside has its own inactive flag
  // as well, so it appears when both the tip and its heading are active.
  complete.SetActive(false);
  SceneObject& failed = Fill(screen, "LevelFailed");
  failed.AddComponent<Levelfailedtutorial>();
  parts.failedTip = &Tip(failed, "LevelFailedTip",
                         "Only a win opens the next level. Tap the gauge in the green for a head start, and spend "
                         "your sprint whenever the gauge is full.",
                         parts.failedTipClose);
  failed.SetActive(false);
  panel.completeScreen = complete;
  panel.failedScreen = failed;

  // The title is expected on the screen before this runs, under this exact name; if it is not
  // found, Show leaves the title alone.
  if (SceneObject* titleObject = screen.FindChild("Title")) panel.title = titleObject->GetComponent<engine::Text>();
  panel.levelLine = Label(screen, "LevelLine", "", {0.5f, 1}, {0.5f, 1}, {0, -59}, {900, 27}, 20, TextAlign::MiddleCenter,
                          {1, 1, 1, 0.8f});

  // Stars under the reward, on the left.
  SceneObject& starRow = screen.CreateChild("Stars");
  // Three stars 56 wide at steps of 57 start at 0, 57 and 114, and the last ends at 170, the full
  // width of the row.
  Place(starRow, {0, 1}, {0, 1}, {30, -530}, {170, 50});
  for (int i = 0; i < 3; ++i)
    panel.stars.emplace_back(&Label(starRow, fmt::format("Star{}", i + 1), "\u2605", {0, 0.5f}, {0, 0.5f},
                                    {float(i) * 57.0f, 0}, {56, 50}, 40, TextAlign::MiddleCenter, kStarOff));

  // The objectives under the leaderboard.
  SceneObject& objectives = Panel(screen, "Objectives", {1, 1}, {1, 1}, {-30, -384}, {740, 118}, {1, 1, 1, 0.08f});
  Label(objectives, "Caption", "Objectives", {0, 1}, {0, 1}, {12, -2}, {300, 28}, 20, TextAlign::MiddleLeft, colors::kGold);
  for (int i = 0; i < 3; ++i) {
    SceneObject& row = objectives.CreateChild(fmt::format("Objective{}", i + 1));
    // Rows start 30, 59 and 88 below the panel's top; the last ends at 116, just inside the height
    // of 118. A fourth row would need a taller panel. Filling all three vectors in this one loop
    // keeps their indexes matched.
    Place(row, {0, 1}, {0, 1}, {0, -30.0f - 29.0f * float(i)}, {740, 28});
    panel.objectiveRows.emplace_back(&row);
    panel.objectiveNames.emplace_back(
        &Label(row, "Name", "", {0, 0.5f}, {0, 0.5f}, {12, 0}, {600, 28}, 18, TextAlign::MiddleLeft));
    panel.objectiveProgress.emplace_back(
        &Label(row, "Progress", "", {1, 0.5f}, {1, 0.5f}, {-12, 0}, {110, 30}, 20, TextAlign::MiddleRight, colors::kGold));
  }

  // The buttons.
  parts.restart = &MakeButton(screen, "RestartButton", "Restart", {0.5f, 0}, {0.5f, 0}, {-280, 20}, {250, 64},
                              colors::kAction, 26);
  parts.next = &MakeButton(screen, "NextLevelButton", "Next level", {0.5f, 0}, {0.5f, 0}, {0, 20}, {250, 64},
                           colors::kGo, 26);
  parts.mainMenu = &MakeButton(screen, "MainMenuButton", "Main menu", {0.5f, 0}, {0.5f, 0}, {280, 20}, {250, 64},
                               colors::kQuiet, 26);
  // The panel needs this button too, to hide or rename it in Show. The positions are fixed, so
  // Restart and Main menu stay put when it is hidden.
  panel.nextButton = *parts.next;
  // The handlers capture the Ref by value because they run long after this function has returned;
  // capturing the local by reference would leave them dangling.
  Ref<PrisonLevelManager> m(&manager);
  parts.restart->onClick.Add(m, [m] { m->RestartLevel(); });
  parts.next->onClick.Add(m, [m] { m->LoadNextLevel(); });
  parts.mainMenu->onClick.Add(m, [m] { m->LoadMainMenu(); });

  // Shown by the level manager when the horse cannot pay.
  SceneObject& popup = Panel(screen, "RequirementsNotMet", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 230},
                             {0.35f, 0.1f, 0.08f, 0.97f});
  Label(popup, "Title", "Your horse is not fit enough", {0.5f, 1}, {0.5f, 1}, {0, -14}, {580, 44}, 30);
  Label(popup, "Text", "Not enough health, love or energy for this level's entry. Let your horse rest and come back.",
        {0.5f, 1}, {0.5f, 1}, {0, -64}, {540, 70}, 20)
      .wrap = true;
  parts.popupClose = &MakeButton(popup, "CloseButton", "OK", {0.5f, 0}, {0.5f, 0}, {0, 18}, {180, 56}, colors::kQuiet, 24);
  Ref<SceneObject> popupRef(&popup);
  parts.popupClose->onClick.Add(popupRef, [popupRef] { popupRef->SetActive(false); });
  GrowIn(popup);
  popup.SetActive(false);
  // The manager gets the popup to open, while its OK button closes it through the handler above.
  manager.requirementsNotMet = popup;
  parts.notFitPopup = &popup;
  return parts;
}

}  // namespace scenes
