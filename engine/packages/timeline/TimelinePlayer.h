#pragma once
// Plays a timed sequence: a play head runs from 0 to duration, firing cues as it passes them and
// reporting its time every frame, so a scene can drive an animation from it.

#include <functional>
#include <vector>

#include "engine/events/CallbackList.h"
#include "engine/scene/Component.h"

namespace engine {

class TimelinePlayer : public Component {
 public:
  struct Cue {
    float time = 0.0f;
    std::function<void()> fire;
  };

  float duration = 1.0f;      // seconds
  bool playOnEnable = false;
  bool loop = false;          // wrap to 0 at the end instead of finishing
  bool realTime = false;      // run on real time, so also while the game is frozen
  std::vector<Cue> cues;      // each fired once per pass of the play head
  CallbackList<float> onTime;          // every frame while playing, with the play head
  CallbackList<> onFinished;       // the play head reached the end (not raised by Stop)

  void Play();   // from the start, or on from a pause
  void Pause();
  void Stop();   // back to 0 without finishing
  bool isPlaying() const { return playing_; }
  float time() const { return time_; }

  void Advance(float dt);

  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

 private:
  void FireCues(float after, float upTo);  // cues with after < time <= upTo

  bool playing_ = false;
  float time_ = 0.0f;
};

}  // namespace engine
