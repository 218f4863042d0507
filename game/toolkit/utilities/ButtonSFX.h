#pragma once
// Gives every button a click sound. When it starts it hooks its Play into the click callbacks of
// every button there is, switched off or not, so a popup shown later clicks too. Each click picks
// one of the clips and a pitch and volume within their ranges, so a run of taps does not drone.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class AudioSource;
}

namespace Game {

class ButtonSFX : public engine::Component {
 public:
  engine::Vec2 pitch{1.0f, 1.0f};   // (min, max)
  engine::Vec2 volume{1.0f, 1.0f};  // (min, max)
  std::vector<engine::AudioClipPtr> clips;
  engine::Ref<engine::AudioSource> audioSource;  // the object's own when not set

  void Play();

  void OnCreated() override;
  void OnStarted() override;

  int hookedButtons() const { return hooked_; }

 private:
  int hooked_ = 0;
  bool reportedEmpty_ = false;
};

}  // namespace Game
