#pragma once
// Lets the sound source on its object play on while the game's audio is paused (the pause
// panel's music).

#include "engine/scene/Component.h"

namespace BRIXTOOLS::Utils {

class IgnoreAudioListenerPause : public engine::Component {
 public:
  void OnCreated() override;
};

}  // namespace BRIXTOOLS::Utils
