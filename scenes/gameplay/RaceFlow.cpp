/*
 * Carries a race from the stalls to the result screen, with a few flags deciding which calls count
 * at each stage. A delayed call opens the start gauge, and the race's start clears the gate away
 * in steps. The end arrives either as a plain finish, which waits in a routine when there is no
 * level panel, or as a level's verdict. Both lead to the same result screen, which also files the
 * run's record. Pausing is refused once the race has finished, leaving through the pause panel
 * needs a pause, and a new race needs the results to have been shown.
 */
#include "scenes/gameplay/RaceFlow.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/core/QuietInstance.h"
#include "game/core/StuntSceneManager.h"
#include "game/core/GameManager.h"
#include "game/core/SceneType.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelsData.h"
#include "game/levels/PrisonLevelManager.h"
#include "game/levels/PrisonQuestManager.h"
#include "game/racing/GameplayCore.h"
#include "game/racing/HeadStart.h"
#include "game/racing/LapController.h"
#include "game/racing/LeaderboardItemUI.h"
#include "game/racing/LevelFinishUI.h"
#include "game/racing/PlayerHorse.h"
#include "game/racing/RaceManager.h"
#include "game/racing/RaceText.h"
#include "game/racing/RaceUI.h"
#include "scenes/gameplay/LevelResultScreen.h"
#include "game/racing/RacerDataSO.h"
#include "scenes/gameplay/RaceWatch.h"
#include "scenes/gameplay/RunReport.h"

namespace scenes {

using engine::SceneObject;

void RaceFlow::OnStarted() {
  // The game manager outlives the scene, so its play-time counter would run on from the last
  // race; the race display shows this race's time.
  if (auto* gm = Game::GameManager::Instance()) gm->ResetPlayTime();
  // The race manager draws the stalls and holds the horses in its first 0.2 s; then the gauge runs.
  InvokeLater("OpenStart", startDelay, [this] {
    if (headStart) headStart->StartChecking();
  });
}

void RaceFlow::ShowJudgement(const std::string& text) {
  if (!judgement) return;
  // The label's own alpha is taken only while no verdict shows. A second verdict arriving in
  // mid-fade would otherwise take the half-faded alpha as the full one, and each later verdict
  // would come out fainter.
  if (judgementAge_ < 0.0f) judgementAlpha_ = judgement->color.a;
  judgement->SetText(text);
  judgement->color.a = judgementAlpha_;
  judgementAge_ = 0.0f;
}

void RaceFlow::OnFrame() {
  if (judgementAge_ < 0.0f) return;
  engine::Text* label = judgement.get();
  if (!label) {
    judgementAge_ = -1.0f;
    return;
  }
  judgementAge_ += engine::Time::deltaTime();
  // Left is the share of the fade still to go, above 1 during the hold. With a hold of 0.9 and a
  // fade of 0.5, age 0.2 gives 2.4, which is capped at 1 below, and age 1.15 gives 0.5, half the
  // label's alpha. With no fade it is 1 until the hold ends, then 0, which avoids dividing by
  // zero.
  float left = judgementFade > 0.0f ? (judgementHold + judgementFade - judgementAge_) / judgementFade
                                    : float(judgementAge_ < judgementHold);
  if (left <= 0.0f) return HideJudgement();
  label->color.a = judgementAlpha_ * std::min(left, 1.0f);
}

void RaceFlow::HideJudgement() {
  if (engine::Text* label = judgement.get()) {
    label->SetText("");
    // Only a verdict on show has stored an alpha to give back. Pause calls this with none showing
    // too, and the label's colour must then stay as it is.
    if (judgementAge_ >= 0.0f) label->color.a = judgementAlpha_;
  }
  judgementAge_ = -1.0f;
}

void RaceFlow::OnRaceStart() {
  started_ = true;
  if (keyLegend) keyLegend->SetText(kRaceKeys);
  // The stalls' front gates fly open.
  if (SceneObject* gates = startGate ? startGate->FindChild("StallGates") : nullptr) gates->SetActive(false);
  // The drawn gate matters at the gate; a moment after the off it only clutters the display.
  InvokeLater("HideGate", 3.0f, [this] {
    for (auto& o : gateLabels)
      if (o) o->SetActive(false);
  });
  InvokeLater("ClearGate", 4.0f, [this] {
    if (startGate) startGate->SetActive(false);
  });
}

void RaceFlow::OnRaceFinished() {
  // A repeated finish, or one that follows the level's verdict, starts no second result routine.
  if (finished_) return;
  finished_ = true;
  if (!levelPanel) StartRoutine(ShowResults());  // a level reports when it has ended
}

void RaceFlow::OnLevelEnded(bool won) {
  // Tests shown_ rather than finished_, since the race's own finish may already have set finished_
  // before the level gives its verdict.
  if (shown_) return;
  // Set before the screen opens, because the level panel and the record both read it there.
  won_ = won;
  finished_ = true;
  ShowResultScreen();
}

engine::Routine RaceFlow::ShowResults() {
  co_await engine::WaitRealSeconds{resultDelay};
  ShowResultScreen();
}

void RaceFlow::ShowResultScreen() {
  if (raceDisplay) raceDisplay->SetActive(false);
  if (resultScreen) {
    resultScreen->sceneObject().SetActive(true);  // pays the reward as it opens
    if (placeLabel && raceManager && raceManager->playerHorse())
      placeLabel->SetText(Game::RaceText::Rank(raceManager->playerHorse()->position));
    if (levelPanel) levelPanel->Show(won_);
    // Comes after the screen is opened, as it reads the reward and the leaderboard's texts from
    // it. It uses resultScreen unchecked, so it belongs inside this branch.
    RecordResult();
  }
  // Set even without a result screen, so NewRace still works, and before the event, so its
  // listeners find resultShown() true.
  shown_ = true;
  onResultShown.Invoke();
}

void RaceFlow::RecordResult() {
  RaceRecord record;
  Game::PlayerHorse* player = raceManager ? raceManager->playerHorse() : nullptr;
  // Place 0 stands for no player; the horses' lines are then left out as well.
  record.playerPosition = player ? player->position : 0;
  record.raceSeconds = player ? player->timeTakenToFinishRace : 0.0f;
  if (Game::LapController* course = player ? player->lapController() : nullptr) record.raceDistance = course->raceDistance;
  record.reward = resultScreen->reward;
  if (PrisonLevelManager* manager = levelPanel ? levelPanel->manager.get() : nullptr) {
    record.level = manager->levelsData ? manager->levelsData->CurrentLevelIndex : -1;
    record.result = won_ ? "won" : "failed";
    if (auto* level = manager->CurrentLevelData()) record.stars = level->currentScore;
    if (auto* quests = engine::FindFirst<PrisonQuestManager>(true))
      for (const PrisonQuest& q : quests->quests)
        record.objectives.push_back({q.name, BRIXTOOLS::QuestSystem::QuestTypeName(q.questType), q.currentQuantity,
                                     q.requiredQuantity, q.hasCompleted});
  }
  record.strategy = playerStrategy;
  if (watch) {
    record.placeChanges = watch->placeChanges();
    record.cameraInsideFrames = watch->cameraInsideFrames();
    record.closestHorses = watch->closestHorses();
  }
  if (raceManager && player)
    for (auto& h : raceManager->horses) {
      if (!h) continue;
      HorseLine line;
      if (h->racerData) line.riderName = h->racerData->riderData.name;
      line.player = h.get() == player;
      line.finished = h->hasFinishedRace;
      // Metres behind the player: with 0 left for the player and 12.5 for this horse it is 12.5. A
      // horse ahead gets a negative number, and the player's own line gets 0.
      line.behind = h->distanceRemaining - player->distanceRemaining;
      line.checkpointsReached = CheckpointsReached(*h);
      if (const RaceWatch::Track* t = watch ? watch->Find(h.get()) : nullptr) {
        line.longestBackward = t->longestBackward;
        line.checkpointsPassed = watch->CheckpointsPassed(*t);
      }
      record.horses.push_back(std::move(line));
    }
  for (auto& row : resultScreen->leaderboardItemUI) {
    if (!row) continue;
    LeaderboardLine line;
    if (row->riderName) line.riderName = row->riderName->text();
    if (row->time) line.time = row->time->text();
    record.leaderboard.push_back(std::move(line));
  }
  // One line for whoever tunes the content: how far the field was from the line at the finish.
  if (raceManager && player) {
    std::string gaps;
    for (auto& h : raceManager->horses)
      if (h && h.get() != player) gaps += fmt::format(" {:.1f}", h->distanceRemaining - player->distanceRemaining);
    engine::Log::Info("Race over: {} in {:.1f} s; the others' distance behind:{}", Game::RaceText::Rank(record.playerPosition),
                      record.raceSeconds, gaps);
  }
  RunRecorder::Ensure().races.push_back(std::move(record));
}

void RaceFlow::Pause() {
  // started_ is not asked, so a pause at the gate works.
  if (paused_ || finished_ || !gameplayCore) return;
  paused_ = true;
  Game::GameManager* gm = Game::GameManager::Instance();
  // Read before PauseGame, so it holds the flag as it stood when the pause began.
  wasPlaying_ = gm && gm->isPlaying;
  gameplayCore->PauseGame(true);
  HideJudgement();  // no verdict showing through the panel
  if (pausePanel) pausePanel->SetActive(true);
}

void RaceFlow::Resume() {
  // Without a pause to end, nothing happens, so wasPlaying_ is written back only after Pause has
  // stored it.
  if (!paused_ || !gameplayCore) return;
  paused_ = false;
  if (pausePanel) pausePanel->SetActive(false);
  gameplayCore->PauseGame(false);
  // Resuming sets the race flag; paused at the gate, the race must still wait for the gauge.
  if (Game::GameManager* gm = Game::GameManager::Instance()) gm->isPlaying = wasPlaying_;
}

void RaceFlow::TogglePause() { paused_ ? Resume() : Pause(); }

void RaceFlow::Restart() { LeaveTo(SceneType::Gameplay); }

void RaceFlow::Quit() { LeaveTo(SceneType::MainMenu); }

void RaceFlow::LeaveTo(SceneType scene) {
  if (!paused_) return;
  if (Game::GameManager* gm = Game::GameManager::Instance()) gm->isPlaying = false;
  // The next scene must not begin with the pause's time scale.
  engine::World::Current().clock().SetTimeScale(1.0f);
  engine::World::Current().scenes().Load(int(scene));
}

void RaceFlow::NewRace() {
  if (!shown_) return;
  // A win without a next button falls back to the restart button, as a loss does.
  engine::Button* primary = won_ && nextButton ? nextButton.get() : restartButton.get();
  if (primary) {
    primary->Click();
    return;
  }
  engine::World::Current().clock().SetTimeScale(1.0f);
  // Through the game's loader when there is one: the loading screen, the adverts around it.
  if (StuntSceneManager* loader = Game::QuietInstance<StuntSceneManager>()) {
    loader->sceneToLoad = SceneType::Gameplay;
    loader->currentLoadingIndex = 0;
    loader->LoadScene();
    return;
  }
  engine::World::Current().scenes().Load(int(SceneType::Gameplay));
}

}  // namespace scenes
