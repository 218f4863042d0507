#pragma once

namespace engine {

// The listener: master volume and a global pause for every source but those ignoring it.
class AudioListener {
 public:
  static float volume();
  static void SetVolume(float v);  // clamped to 0..1
  static bool paused();
  static void SetPaused(bool paused);
};

}  // namespace engine
