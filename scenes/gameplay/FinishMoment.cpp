/*
 * Stages the finish once per race: the banner replaces the hud, the camera sweeps and a routine
 * slows the clock. running_ blocks a second start and tells the routine whether Hide has already
 * ended the moment.
 */
#include "scenes/gameplay/FinishMoment.h"

#include <fmt/format.h>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "game/racing/PlayerHorse.h"
#include "game/racing/RaceManager.h"
#include "game/racing/RaceText.h"
#include "scenes/gameplay/FollowCamera.h"

namespace scenes {

std::string FinishText(int place) {
  if (place >= 1 && place <= 3) return fmt::format("{} place!", Game::RaceText::Rank(place));
  if (place >= 4) return fmt::format("Finished {}", Game::RaceText::Rank(place));
  return "Finished";
}

void FinishMoment::OnRaceFinished() {
  if (running_) return;
  running_ = true;
  Game::PlayerHorse* player = raceManager ? raceManager->playerHorse() : nullptr;
  // Without a player the place is 0, which reads as plain "Finished".
  if (place) place->SetText(FinishText(player ? player->position : 0));
  if (banner) banner->SetActive(true);
  if (hud) hud->SetActive(false);
  if (camera) camera->Sweep(sweepAngle, seconds());
  StartRoutine(Run());
}

engine::Routine FinishMoment::Run() {
  engine::Time::SetTimeScale(slowScale);
  // Waits in real time, as on the slowed clock 1.4 s at 0.3 would last about 4.7 s.
  co_await engine::WaitRealSeconds{slowSeconds};
  if (running_) engine::Time::SetTimeScale(1.0f);
}

void FinishMoment::Hide() {
  if (banner) banner->SetActive(false);
  if (running_) engine::Time::SetTimeScale(1.0f);
  running_ = false;
}

}  // namespace scenes
