#pragma once
// Sound output through SDL_mixer. Headless runs open no device at all: sources keep their own
// time, so they behave the same and nothing is heard. A windowed run opens the device on a
// thread of its own, so probing the sound drivers does not hold up the first frame; a looping
// source started before the device is there starts sounding when it is. A loop (the music) is
// made and resampled into the device's format on a thread too, and starts a frame or so later,
// rather than holding up the frame that asked for it. Machines where no device opens fall back
// to SDL's dummy driver.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"

#include "engine/scene/World.h"

namespace engine {

struct MixerLibrary;
struct SdlLibrary;

class AudioSystem : public System {
 public:
  explicit AudioSystem(bool headless);
  ~AudioSystem() override;
  // A windowed run starts opening the device once its window is up (a run whose window cannot
  // open never probes the sound drivers); headless runs never do.
  void StartOpeningDevice();

  static AudioSystem* Current();
  bool deviceOpen();  // false while the device is still being opened
  const std::string& driverName() const { return driver_; }
  void WaitForDevice();  // until the opening thread, and the making of any clip it waits for, are done

  void OnFrameEnd() override;  // advances every source by the frame's real time
  void OnShutdown() override;

  // Called by sources; a channel is only touched by the source that started it.
  int StartChannel(const AudioClipPtr& clip, bool loop, float volume, float pitch, const void* owner);
  void StopChannel(int channel, const void* owner);
  void PauseChannel(int channel, bool paused, const void* owner);
  void SetChannelVolume(int channel, float volume, const void* owner);

  // Puts a clip's samples at a pitch into the device's format; false when it cannot. Any thread
  // may call it. The resampler by default; a test hands in one that fails.
  using Converter = bool (*)(const AudioClip& clip, int pitchKey, int freq, std::uint16_t format, int channels,
                             std::vector<std::uint8_t>& out);
  void SetConverter(Converter convert) { convert_ = convert; }

 private:
  struct Chunk;
  struct Making;
  Chunk* FindChunk(const AudioClip* clip, int pitchKey);
  Chunk* ChunkFor(const AudioClipPtr& clip, int pitchKey);  // converted here if it has to be
  Chunk* AddChunk(const AudioClipPtr& clip, int pitchKey, std::optional<std::vector<std::uint8_t>> data);  // none: not converted
  void ForgetGoneClips();
  bool Owns(int channel, const void* owner) const;
  void OpenDevice();  // on the opening thread
  bool Ready();       // the opening is over (joins the thread once it has finished)
  void FinishMaking(bool wait);  // joins the loop makers that are done (or all), starts their loops
  std::thread opener_;
  std::atomic<bool> opened_{false};  // the opening thread is done
  std::string warning_;              // what the opening thread has to say, logged once it is done
  bool headless_ = true;
  bool open_ = false;
  bool sdlAudio_ = false;
  std::string driver_;
  int freq_ = 0;  // the device's format, once it is open
  std::uint16_t format_ = 0;
  int channels_ = 0;
  Converter convert_;
  const SdlLibrary* sdl_ = nullptr;    // loaded by the opening thread
  const MixerLibrary* mix_ = nullptr;  // loaded by the opening thread
  std::vector<std::unique_ptr<Chunk>> chunks_;  // made and kept, the ones that stay silent too
  std::vector<std::unique_ptr<Making>> makers_;  // loops being made and put into the device's format
  std::vector<const void*> owners_;
};

}  // namespace engine
