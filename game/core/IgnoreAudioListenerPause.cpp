/*
 * Sets the flag once, at creation, so a sound source added later is not affected.
 */
#include "game/core/IgnoreAudioListenerPause.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"

namespace BRIXTOOLS::Utils {

void IgnoreAudioListenerPause::OnCreated() {
  if (auto* source = GetComponent<engine::AudioSource>()) source->ignoreListenerPause = true;
}

}  // namespace BRIXTOOLS::Utils
