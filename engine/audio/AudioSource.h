#pragma once
// Plays a clip at its object. Playback time runs on real time (times pitch), so a paused or slowed
// game clock does not stretch sounds; the listener's pause holds every source that does not
// ignore it. isPlaying follows that clock whether or not a sound device is open.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/scene/Component.h"
#include "engine/scene/LiveSet.h"

namespace engine {

class AudioSource : public Component {
 public:
  AudioClipPtr clip;
  bool loop = false;
  bool playOnStart = false;     // play at the start and each time the component is enabled again
  bool ignoreListenerPause = false;
  bool mute = false;
  float volume = 1.0f;          // 0..1
  float pitch = 1.0f;           // playback rate; 0 holds still

  void Play();                   // from the start (restarts a playing clip); without a clip just stops
  void Stop();
  void Pause();
  void UnPause();
  void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);  // overlaps, does not change `clip`

  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  float time() const { return time_; }  // seconds into the clip
  bool hasChannel() const { return channel_ >= 0; }  // it is being mixed, not only timed

  void OnEnabled() override;
  void OnStarted() override;
  void OnDisabled() override;
  static LiveSet<AudioSource>& live();  // every enabled source

  // Advanced by the audio system each frame with real seconds; public for tests of pure logic.
  void Advance(float realSeconds, bool listenerPaused);
  void OnDeviceReady();  // a loop that had no channel gets one

 private:
  friend class AudioSystem;
  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0.0f;
  int channel_ = -1;         // mixer channel, -1 none
  bool channelPaused_ = false;
};

}  // namespace engine
