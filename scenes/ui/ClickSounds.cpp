/*
 * Creates one object that carries both an audio source and the button click component, points the
 * component at that source, and gives it one built-in clip with lower and upper bounds for pitch
 * and volume.
 */
#include "scenes/ui/ClickSounds.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/toolkit/utilities/ButtonSFX.h"

namespace scenes::ui {

void AddClickSounds(engine::Scene& scene) {
  engine::SceneObject& o = scene.CreateObject("ButtonSounds");
  auto& source = o.AddComponent<engine::AudioSource>();
  // The pause panel's buttons click while the listener is paused.
  source.ignoreListenerPause = true;
  auto& sfx = o.AddComponent<Game::ButtonSFX>();
  sfx.audioSource = source;
  sfx.clips = {engine::AudioClip::Builtin("Click")};
  sfx.pitch = {0.92f, 1.1f};
  sfx.volume = {0.45f, 0.6f};
}

}  // namespace scenes::ui
