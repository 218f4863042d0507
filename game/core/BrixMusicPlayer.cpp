/*
 * Copies the player's own fields onto an audio source and starts it if the stored setting allows
 * music. PlayMusic reads that setting afresh, so calling it after the setting was saved starts or
 * stops the track accordingly.
 */
#include "game/core/BrixMusicPlayer.h"

#include "engine/audio/AudioSource.h"
#include "game/core/BrixPlayerPrefs.h"

namespace BRIXTOOLS::Audio {

using DataManagement::BrixPlayerPrefs;

bool BrixMusicPlayer::IsPlaying() const {
  engine::AudioSource* s = musicAudioSource.get();
  return s && s->isPlaying();
}

bool BrixMusicPlayer::IsLooping() const {
  engine::AudioSource* s = musicAudioSource.get();
  return s && s->loop;
}

bool BrixMusicPlayer::EnableMusic() {
  // HasBool is asked first because LoadBool gives false for a missing entry, which would leave
  // music off on a first run.
  return BrixPlayerPrefs::HasBool(BrixKeys::ENABLE_MUSIC_KEY) ? BrixPlayerPrefs::LoadBool(BrixKeys::ENABLE_MUSIC_KEY) : true;
}

void BrixMusicPlayer::PlayMusic() {
  if (!EnableMusic()) {
    StopMusic();
    return;
  }
  engine::AudioSource* s = musicAudioSource.get();
  // Without a clip or a source this returns before StopMusic, so a track already playing goes on.
  if (!musicClip || !s) return;
  StopMusic();
  s->clip = musicClip;
  s->playOnStart = playOnAwake;
  s->volume = volume;
  s->loop = loop;
  s->Play();
}

void BrixMusicPlayer::StopMusic() {
  if (engine::AudioSource* s = musicAudioSource.get(); s && s->isPlaying()) s->Stop();
}

void BrixMusicPlayer::SetProperties(float newVolume, bool newLoop, bool newPlayOnAwake, engine::AudioClipPtr clip) {
  volume = newVolume;
  loop = newLoop;
  playOnAwake = newPlayOnAwake;
  musicClip = std::move(clip);
}

void BrixMusicPlayer::OnEnabled() {
  if (engine::AudioSource* s = musicAudioSource.get()) s->playOnStart = playOnAwake;
  if (playOnAwake) PlayMusic();
}

}  // namespace BRIXTOOLS::Audio
