#pragma once
// Plays the background music track while the stored music setting is on.

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class AudioSource;
}

namespace BRIXTOOLS::Audio {

class BrixMusicPlayer : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> musicAudioSource;
  engine::AudioClipPtr musicClip;  // optional: without one nothing plays
  float volume = 1.0f;
  bool loop = true;
  bool playOnAwake = false;

  bool IsPlaying() const;
  bool IsLooping() const;
  static bool EnableMusic();  // the stored music setting, on while there is none

  void PlayMusic();  // from the start; stops instead while music is off
  void StopMusic();
  // Kept for the next PlayMusic.
  void SetProperties(float volume, bool loop, bool playOnAwake, engine::AudioClipPtr clip);

  void OnEnabled() override;
};

}  // namespace BRIXTOOLS::Audio
