#pragma once
// Sound output through SDL_mixer. Headless runs (and machines where no device opens) use SDL's
// dummy audio driver, so sources behave the same and nothing is heard.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

#include "engine/scene/World.h"

namespace engine {

class AudioSystem : public System {
 public:
  explicit AudioSystem(bool headless);
  ~AudioSystem() override;

  static AudioSystem* Current();
  bool deviceOpen() const { return open_; }
  const std::string& driverName() const { return driver_; }

  void OnFrameEnd() override;  // advances every source by the frame's real time
  void OnShutdown() override;

  // Called by sources; a channel is only touched by the source that started it.
  int StartChannel(const AudioClipPtr& clip, bool loop, float volume, float pitch, const void* owner);
  void StopChannel(int channel, const void* owner);
  void PauseChannel(int channel, bool paused, const void* owner);
  void SetChannelVolume(int channel, float volume, const void* owner);

 private:
  struct Chunk;
  Chunk* ChunkFor(const AudioClipPtr& clip, float pitch);
  bool Owns(int channel, const void* owner) const;
  bool open_ = false;
  bool sdlAudio_ = false;
  std::string driver_;
  std::vector<std::unique_ptr<Chunk>> chunks_;
  std::vector<const void*> owners_;
};

}  // namespace engine
