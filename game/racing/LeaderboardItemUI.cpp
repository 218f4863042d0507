/*
 * Fills a leaderboard row from a horse: name and flag come from its racer record, the time from
 * the horse itself, so a missing record still leaves a time showing.
 */
#include "game/racing/LeaderboardItemUI.h"

#include <string>

#include "engine/ui/Image.h"
#include "game/racing/Horse.h"
#include "game/racing/RaceText.h"
#include "game/racing/RacerDataSO.h"
#include "game/racing/ShowText.h"

namespace Game {

void LeaderboardItemUI::SetUP(const Horse& horse) {
  RacerDataSO* record = horse.racerData.get();
  ShowText(riderName, record ? record->riderData.name : std::string());
  if (riderFlag) riderFlag->sprite = record ? record->riderData.flag : nullptr;
  ShowText(time, RaceText::FinishTime(horse.timeTakenToFinishRace));
}

}  // namespace Game
