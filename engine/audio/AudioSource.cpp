/*
 * Keeps each source's playback clock and steers the mixer channel it may hold. Play and Stop act
 * at once, while Pause and UnPause only set a flag that the next Advance passes to the mixer.
 * Advance moves the clock with or without a channel, so a source can be playing while channel_ is
 * -1. Channel calls pass `this` as owner, and AudioSystem ignores them once the channel belongs to
 * another.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"

namespace engine {
namespace {
float gVolume = 1.0f;
bool gPaused = false;
}  // namespace

float AudioListener::volume() { return gVolume; }
// std::clamp would let a NaN through, since its comparisons all fail, so NaN becomes silence
// first.
void AudioListener::SetVolume(float v) { gVolume = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
bool AudioListener::paused() { return gPaused; }
void AudioListener::SetPaused(bool p) { gPaused = p; }

namespace {
float Loudness(const AudioSource& s) {
  return s.mute ? 0.0f : std::clamp(s.volume, 0.0f, 1.0f) * AudioListener::volume();
}
}  // namespace

void AudioSource::Play() {
  Stop();
  if (!clip || clip->empty()) return;
  playing_ = true;
  paused_ = false;
  time_ = 0.0f;
  if (AudioSystem* a = AudioSystem::Current()) {
    channel_ = a->StartChannel(clip, loop, Loudness(*this), pitch, this);
    channelPaused_ = false;
  }
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  time_ = 0.0f;
  if (channel_ >= 0)
    if (AudioSystem* a = AudioSystem::Current()) a->StopChannel(channel_, this);
  channel_ = -1;
}

void AudioSource::Pause() {
  if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(AudioClipPtr c, float volumeScale) {
  if (!c || !isActiveAndEnabled()) return;
  // With a null owner no source can pause or stop this sound, and its loudness stays as set here.
  if (AudioSystem* a = AudioSystem::Current()) a->StartChannel(c, false, Loudness(*this) * volumeScale, pitch, nullptr);
}

// The first play waits for the start, so settings made right after adding the source count.
void AudioSource::OnEnabled() {
  live().Add(this);
  if (playOnStart && hasStarted()) Play();
}

void AudioSource::OnStarted() {
  if (playOnStart && !playing_) Play();
}

void AudioSource::OnDisabled() {
  Stop();
  live().Remove(this);
}

LiveSet<AudioSource>& AudioSource::live() {
  static LiveSet<AudioSource> set;
  return set;
}

void AudioSource::OnDeviceReady() {
  // Only loops start late: a clip that plays once may be nearly over by its clock.
  if (!playing_ || !loop || channel_ >= 0 || !clip) return;
  if (AudioSystem* a = AudioSystem::Current()) {
    channel_ = a->StartChannel(clip, loop, Loudness(*this), pitch, this);
    channelPaused_ = false;
  }
}

void AudioSource::Advance(float dt, bool listenerPaused) {
  bool held = paused_ || (listenerPaused && !ignoreListenerPause);
  if (channel_ >= 0)
    if (AudioSystem* a = AudioSystem::Current()) {
      // A new channel starts with channelPaused_ false, so a loop that got one while held is
      // paused here.
      if (held != channelPaused_) a->PauseChannel(channel_, held, this);
      channelPaused_ = held;
      a->SetChannelVolume(channel_, Loudness(*this), this);
    }
  if (!playing_ || held || !clip) return;
  float length = clip->length();
  time_ += dt * std::max(pitch, 0.0f);
  if (time_ < length) return;
  if (loop && length > 0.0f) {
    // Keeps the overshoot: with a length of 2.0, a time_ of 2.3 becomes 0.3.
    time_ = std::fmod(time_, length);
  } else {
    playing_ = false;
    time_ = 0.0f;
    channel_ = -1;  // the mixer lets the channel go by itself
  }
}

}  // namespace engine
