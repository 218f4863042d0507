#include "scenes/gameplay/RaceTutorial.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "game/tutorial/tutorialPanelController.h"
#include "scenes/gameplay/LevelResultScreen.h"
#include "scenes/ui/Layout.h"

namespace scenes {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::TextAlign;
using namespace ui;

constexpr float kStepDelay = 2.0f;  // game seconds between one step's press and the next step

struct Step {
  SceneObject* card = nullptr;
  engine::Button* button = nullptr;
};

// A step: its own holder (the parent the steps switch with it) and a card with a text and a
// button, both off until the step shows.
Step MakeStep(SceneObject& canvas, const std::string& name, const std::string& text, const std::string& button,
              engine::Vec2 anchor, engine::Vec2 position) {
  SceneObject& holder = Fill(canvas, name + "Step");
  SceneObject& card = Panel(holder, name + "Card", anchor, {0.5f, 0.5f}, position, {620, 150},
                            {0.12f, 0.3f, 0.55f, 0.97f});
  Label(card, "Caption", "TUTORIAL", {0, 1}, {0, 1}, {16, -8}, {200, 24}, 16, TextAlign::MiddleLeft, colors::kGold);
  Label(card, "Text", text, {0, 1}, {0, 1}, {16, -34}, {420, 108}, 20, TextAlign::UpperLeft);
  Step step;
  step.card = &card;
  step.button = &MakeButton(card, "StepButton", button, {1, 0}, {1, 0}, {-16, 16}, {150, 60}, colors::kGo, 24);
  card.SetActive(false);
  holder.SetActive(false);
  return step;
}

}  // namespace

RaceTutorialParts BuildRaceTutorial(SceneObject& canvas, SceneObject& gauge, SceneObject& steering,
                                    const LevelResultParts& result) {
  RaceTutorialParts parts;
  SceneObject& root = Fill(canvas, "Tutorial");
  auto& controller = root.AddComponent<tutorialPanelController>();
  parts.controller = &controller;
  Ref<tutorialPanelController> c(&controller);

  // 0: the gauge's tap prompt, which the gauge shows while its needle nears the windows.
  SceneObject& prompt = Panel(gauge, "TapPrompt", {0.5f, 1}, {0.5f, 0}, {0, 8}, {260, 46}, colors::kGo);
  Label(prompt, "Text", "TAP NOW!", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {260, 46}, 28);
  prompt.SetActive(false);

  // 1: after the start, sprinting.
  Step start = MakeStep(root, "Start",
                        "You're off! Hold SPRINT (or Shift) to gallop faster. Sprinting empties the blue gauge; "
                        "it fills again while you gallop.",
                        "Next", {0.5f, 0.5f}, {0, 40});
  start.button->onClick.Add(c, [c] {
    c->timescalego();
    c->PnlDisable(1);
    c->Pnlparentdisable(1);
    c->Stoptimescalehangeffect(kStepDelay);
  });
  // 2: the camera button.
  Step camera = MakeStep(root, "Camera",
                         "Tap VIEW at the top right to see the race from farther back, and again to come close.",
                         "Next", {0.5f, 0.5f}, {0, 40});
  camera.button->onClick.Add(c, [c] {
    c->timescalego();
    c->PnlDisable(2);
    c->Pnlparentdisable(2);
    c->Stoptimescale(kStepDelay);
  });
  // 3 and 9: steering, with a frame round the steering control.
  Step move = MakeStep(root, "Movement",
                       "Steer with the slider at the bottom left, or A / D. Hug the inside rail: it is the shortest "
                       "way round.",
                       "Got it", {0.5f, 0.5f}, {0, 40});
  SceneObject& frame = Panel(steering, "TutorialFrame", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {344, 80},
                             {1.0f, 0.82f, 0.2f, 0.35f});
  frame.SetActive(false);
  move.card->parent()->SetActive(true);  // the card alone switches for this step
  move.button->onClick.Add(c, [c] {
    c->timescalego();
    c->Stoptimescaleonbtn();
    c->PnlDisable(3);
    c->PnlDisable(9);
  });
  // 4 and 6: the level's tips; the first win ends the main tutorial.
  if (result.completeTipClose)
    result.completeTipClose->onClick.Add(c, [c] {
      c->PnlDisable(4);
      c->CompleteTutorialOther();
    });
  if (result.failedTipClose) result.failedTipClose->onClick.Add(c, [c] { c->PnlDisable(6); });

  controller.ObjectsofTutorial = {&prompt,  start.card, camera.card, move.card, result.completeTip, nullptr,
                                  result.failedTip, nullptr, nullptr, &frame};
  parts.buttons = {start.button, camera.button, move.button, result.completeTipClose, result.failedTipClose};
  parts.cards = {start.card, camera.card, move.card};
  return parts;
}

}  // namespace scenes
