/*
 * Hooks Play into the buttons at start, then on each click restarts one shared audio source with a
 * random clip, pitch and volume. Because the source is shared, a new click cuts off the last one's
 * sound.
 */
#include "game/toolkit/utilities/ButtonSFX.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"

namespace Game {

void ButtonSFX::OnCreated() {
  if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
}

void ButtonSFX::OnStarted() {
  engine::Ref<ButtonSFX> self(this);
  // The search runs once, so a button made afterwards is not hooked here.
  for (engine::Button* button : engine::World::Current().FindAll<engine::Button>(true)) {
    button->onClick.Add(self, [self] { self->Play(); });
    ++hooked_;
  }
}

void ButtonSFX::Play() {
  engine::AudioSource* source = audioSource.get();
  if (!source) return;
  if (clips.empty()) {
    // Play runs on every click, so the flag keeps the warning to one line in the log.
    if (!reportedEmpty_) engine::Log::Warning("ButtonSFX on '{}' has no click sounds", sceneObject().name());
    reportedEmpty_ = true;
    return;
  }
  if (source->isPlaying()) source->Stop();
  source->clip = clips[std::size_t(engine::Random::CosmeticRange(0, int(clips.size())))];
  source->pitch = engine::Random::CosmeticRange(pitch.x, pitch.y);
  source->volume = engine::Random::CosmeticRange(volume.x, volume.y);
  source->Play();
}

}  // namespace Game
