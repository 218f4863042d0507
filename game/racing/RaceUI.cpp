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
  if (!player || !rm || !course) return;
  ShowText(position, RaceText::Rank(player->position));
  ShowText(laps, RaceText::OfCount(player->currentLap, course->lapsCount()));
  ShowText(checkPoints, RaceText::OfCount(player->currentCheckpointIndex + 1, course->checkPointsCount()));
  ShowText(distance, RaceText::Distance(player->distanceCovered()));
  if (sprintFill) sprintFill->SetValue(rm->sprintAmount());
  ShowText(time, RaceText::Elapsed(gm->timeSpentPlaying()));
}

}  // namespace Game
