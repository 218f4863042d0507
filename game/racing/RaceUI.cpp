/*
 * Refreshes the race labels and the sprint gauge from the player's horse, its course, the race
 * manager and the game manager's clock. Each label has its own ShownText and a key for what it
 * shows, so steady values cost no new text; the gauge has no such check.
 */
#include "game/racing/RaceUI.h"

#include "engine/ui/Slider.h"
#include "game/core/GameManager.h"
#include "game/core/QuietInstance.h"
#include "game/racing/LapController.h"
#include "game/racing/PlayerHorse.h"
#include "game/racing/RaceManager.h"
#include "game/racing/RaceText.h"
#include "game/racing/ShowText.h"

namespace Game {

void RaceUI::UpdateUI() {
  GameManager* gm = QuietInstance<GameManager>();
  PlayerHorse* player = gm ? gm->playerHorse.get() : nullptr;
  RaceManager* rm = QuietInstance<RaceManager>();
  LapController* course = player ? player->lapController() : nullptr;
  // Leaves before the first label is touched, so a missing piece keeps the whole display as it
  // was.
  if (!player || !rm || !course) return;
  int rank = player->position;
  shownRank_.Show(position, rank, [&] { return RaceText::Rank(rank); });
  std::pair<int, int> lap{player->currentLap, course->lapsCount()};
  shownLap_.Show(laps, lap, [&] { return RaceText::OfCount(lap.first, lap.second); });
  // The index counts from 0, so index 0 of 5 checkpoints shows as "1 / 5".
  std::pair<int, int> checkPoint{player->currentCheckpointIndex + 1, course->checkPointsCount()};
  shownCheckPoint_.Show(checkPoints, checkPoint, [&] { return RaceText::OfCount(checkPoint.first, checkPoint.second); });
  // Behind the start line a horse has run none of the race yet (its distance covered counts the
  // way to the line, down to zero).
  float covered = player->distanceRemaining > course->raceDistance ? 0.0f : player->distanceCovered();
  // 12.3 and 12.34 both give the key 123, so the label is left alone.
  shownDistance_.Show(distance, RaceText::DistanceKey(covered), [&] { return RaceText::Distance(covered); });
  if (sprintFill) sprintFill->SetValue(rm->sprintAmount());
  float elapsed = gm->timeSpentPlaying();
  shownTime_.Show(time, RaceText::ElapsedKey(elapsed), [&] { return RaceText::Elapsed(elapsed); });
}

}  // namespace Game
