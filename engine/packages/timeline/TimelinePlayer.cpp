/*
 * Turns frame time into a moving play head: OnFrame picks scaled or unscaled time, Advance moves
 * the head and passes FireCues the stretch just covered, then onTime reports the new time. Stop
 * rewinds to 0, while Pause and disabling keep the place.
 */
#include "engine/packages/timeline/TimelinePlayer.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace engine {

void TimelinePlayer::Play() {
  if (playing_) return;
  playing_ = true;
  if (time_ == 0.0f) FireCues(-1.0f, 0.0f);  // cues at 0 fire as the sequence begins
}

void TimelinePlayer::Pause() { playing_ = false; }

void TimelinePlayer::Stop() {
  playing_ = false;
  time_ = 0.0f;
}

void TimelinePlayer::Advance(float dt) {
  if (!playing_ || dt <= 0.0f) return;
  float end = std::max(0.0f, duration);
  float before = time_;
  time_ += dt;
  if (time_ < end) {
    FireCues(before, time_);
    onTime.Invoke(time_);
    return;
  }
  FireCues(before, end);
  if (!playing_) return;  // a cue stopped it
  // With duration 2, a head at 1.9 given 0.3 fires (1.9, 2], wraps to 0.2 and fires (-1, 0.2];
  // starting from -1 lets cues at 0 in.
  if (loop && end > 0.0f) {
    while (time_ >= end) time_ -= end;
    FireCues(-1.0f, time_);
    onTime.Invoke(time_);
    return;
  }
  time_ = end;
  onTime.Invoke(time_);
  playing_ = false;
  onFinished.Invoke();
}

void TimelinePlayer::FireCues(float after, float upTo) {
  // A copy: a cue may edit the list or stop the player.
  std::vector<Cue> list = cues;
  for (const Cue& c : list) {
    if (!playing_) return;
    if (c.time > after && c.time <= upTo && c.fire) c.fire();
  }
}

void TimelinePlayer::OnEnabled() {
  if (playOnEnable) {
    Stop();
    Play();
  }
}

void TimelinePlayer::OnDisabled() { playing_ = false; }

void TimelinePlayer::OnFrame() { Advance(realTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

}  // namespace engine
