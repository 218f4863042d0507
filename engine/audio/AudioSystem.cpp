#include "engine/audio/AudioSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlLibrary.h"

namespace engine {

struct AudioSystem::Chunk {
  std::weak_ptr<AudioClip> clip;
  const AudioClip* key = nullptr;
  int pitchKey = 100;
  std::vector<Uint8> data;
  Mix_Chunk* chunk = nullptr;  // none: the clip cannot be made ready at this pitch and stays silent
};

// A loop's samples being made and converted off the frame's thread.
struct AudioSystem::Making {
  AudioClipPtr clip;
  int pitchKey = 100;
  std::vector<Uint8> data;
  bool ok = false;
  std::atomic<bool> done{false};
  std::thread thread;
};

namespace {
constexpr int kChannels = 32;

int PitchKey(float pitch) { return int(std::lround(std::clamp(pitch, 0.1f, 4.0f) * 100.0f)); }

// The clip's samples at that pitch in the device's format (pitch by resampling: a higher pitch
// is a faster, shorter sound). Touches nothing but its arguments, so any thread may call it.
bool Convert(const AudioClip& clip, int pitchKey, int freq, Uint16 format, int channels, std::vector<Uint8>& out) {
  std::string unused;
  const SdlLibrary* sdl = SdlLibrary::Get(unused);  // loaded already: the device is open
  if (!sdl) return false;
  int srcRate = int(float(AudioClip::kSampleRate) * float(pitchKey) / 100.0f);
  SDL_AudioCVT cvt;
  if (sdl->BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, srcRate, format, Uint8(channels), freq) < 0) return false;
  const auto& s = clip.samples();
  cvt.len = int(s.size() * sizeof(std::int16_t));
  out.resize(std::size_t(cvt.len) * std::size_t(std::max(cvt.len_mult, 1)));
  std::memcpy(out.data(), s.data(), std::size_t(cvt.len));
  cvt.buf = out.data();
  if (cvt.needed && sdl->ConvertAudio(&cvt) != 0) return false;
  out.resize(std::size_t(cvt.needed ? cvt.len_cvt : cvt.len));
  return true;
}
}  // namespace

AudioSystem* AudioSystem::Current() {
  World* w = World::TryCurrent();
  return w ? w->GetSystem<AudioSystem>() : nullptr;
}

AudioSystem::AudioSystem(bool headless) : headless_(headless), convert_(Convert) {}

void AudioSystem::StartOpeningDevice() {
  if (headless_ || opener_.joinable() || opened_) return;
  opener_ = std::thread([this] {
    OpenDevice();
    // The clips asked for so far (the music) are made here too, before the first sound needs them.
    if (open_) AudioClip::MakeBuiltinSamples();
    opened_ = true;
  });
}

void AudioSystem::OpenDevice() {
  std::string why;
  sdl_ = SdlLibrary::Get(why);
  if (sdl_) mix_ = MixerLibrary::Get(why);
  if (!mix_) {
    warning_ = fmt::format("No sound: {}", why);
    return;
  }
  if (sdl_->InitSubSystem(SDL_INIT_AUDIO) != 0) {
    sdl_->SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (sdl_->InitSubSystem(SDL_INIT_AUDIO) != 0) {
      warning_ = fmt::format("No sound: {}", sdl_->GetError());
      return;
    }
  }
  sdlAudio_ = true;
  if (mix_->OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
    warning_ = fmt::format("No sound device ({}); playing silently", sdl_->GetError());
    sdl_->QuitSubSystem(SDL_INIT_AUDIO);
    sdl_->SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (sdl_->InitSubSystem(SDL_INIT_AUDIO) != 0 || mix_->OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
      sdlAudio_ = sdl_->WasInit(SDL_INIT_AUDIO) != 0;
      return;
    }
  }
  open_ = true;
  mix_->AllocateChannels(kChannels);
  owners_.assign(kChannels, nullptr);
  mix_->QuerySpec(&freq_, &format_, &channels_);
  if (const char* d = sdl_->GetCurrentAudioDriver()) driver_ = d;
}

bool AudioSystem::Ready() {
  if (!opener_.joinable()) return true;
  if (!opened_) return false;
  opener_.join();
  if (!warning_.empty()) Log::Warning("{}", warning_);  // the log is written from this thread only
  // Looping sources started while the device was opening sound from now on.
  for (AudioSource* s : AudioSource::live().Snapshot()) s->OnDeviceReady();
  return true;
}

void AudioSystem::WaitForDevice() {
  if (opener_.joinable()) {
    opener_.join();
    Ready();
  }
  FinishMaking(true);
}

void AudioSystem::FinishMaking(bool wait) {
  if (makers_.empty()) return;
  bool some = false;
  std::erase_if(makers_, [&](std::unique_ptr<Making>& m) {
    if (!wait && !m->done) return false;
    m->thread.join();
    if (open_ && !FindChunk(m->clip.get(), m->pitchKey))
      AddChunk(m->clip, m->pitchKey, m->ok ? std::optional(std::move(m->data)) : std::nullopt);
    return some = true;
  });
  // Looping sources whose clip was still being made sound from now on.
  if (some)
    for (AudioSource* s : AudioSource::live().Snapshot()) s->OnDeviceReady();
}

bool AudioSystem::deviceOpen() { return Ready() && open_; }

AudioSystem::~AudioSystem() { OnShutdown(); }

void AudioSystem::OnShutdown() {
  if (opener_.joinable()) opener_.join();
  for (auto& m : makers_) m->thread.join();
  makers_.clear();
  if (open_) {
    mix_->HaltChannel(-1);
    for (auto& c : chunks_)
      if (c->chunk) mix_->FreeChunk(c->chunk);
    chunks_.clear();
    mix_->CloseAudio();
    open_ = false;
  }
  if (sdlAudio_) {
    sdl_->QuitSubSystem(SDL_INIT_AUDIO);
    sdlAudio_ = false;
  }
}

void AudioSystem::OnFrameEnd() {
  World* w = World::TryCurrent();
  if (!w) return;
  Ready();
  FinishMaking(false);
  float dt = float(w->clock().realDeltaTime());
  bool paused = AudioListener::paused();
  for (AudioSource* s : AudioSource::live().Snapshot()) s->Advance(dt, paused);
}

void AudioSystem::ForgetGoneClips() {
  std::erase_if(chunks_, [this](const std::unique_ptr<Chunk>& c) {
    if (!c->clip.expired()) return false;
    if (!c->chunk) return true;
    // The clip is gone, but a one-shot of it may still sound: halt it before freeing.
    for (int ch = 0; ch < kChannels; ++ch)
      if (mix_->Playing(ch) && mix_->GetChunk(ch) == c->chunk) mix_->HaltChannel(ch);
    mix_->FreeChunk(c->chunk);
    return true;
  });
}

// A clip that is gone may leave its address to a new one: its chunks go first, so the new clip
// is never taken for it.
AudioSystem::Chunk* AudioSystem::FindChunk(const AudioClip* clip, int pitchKey) {
  ForgetGoneClips();
  for (auto& c : chunks_)
    if (c->key == clip && c->pitchKey == pitchKey) return c.get();
  return nullptr;
}

// Samples that could not be converted (none) or that the mixer refuses are kept as a chunk
// without sound: the clip at that pitch is tried, and reported, once.
AudioSystem::Chunk* AudioSystem::AddChunk(const AudioClipPtr& clip, int pitchKey, std::optional<std::vector<Uint8>> data) {
  auto c = std::make_unique<Chunk>();
  c->clip = clip;
  c->key = clip.get();
  c->pitchKey = pitchKey;
  if (data) {
    c->data = std::move(*data);
    c->chunk = mix_->QuickLoad_RAW(c->data.data(), Uint32(c->data.size()));
  }
  if (!c->chunk) {
    c->data.clear();
    Log::Warning("Sound \"{}\" at pitch {:.2f} cannot be put into the device's format; it stays silent",
                 clip->name(), float(pitchKey) / 100.0f);
  }
  chunks_.push_back(std::move(c));
  return chunks_.back().get();
}

AudioSystem::Chunk* AudioSystem::ChunkFor(const AudioClipPtr& clip, int pitchKey) {
  if (Chunk* c = FindChunk(clip.get(), pitchKey)) return c;
  std::vector<Uint8> data;
  if (!convert_(*clip, pitchKey, freq_, format_, channels_, data)) return AddChunk(clip, pitchKey, std::nullopt);
  return AddChunk(clip, pitchKey, std::move(data));
}

bool AudioSystem::Owns(int channel, const void* owner) const {
  return open_ && owner && channel >= 0 && channel < int(owners_.size()) && owners_[std::size_t(channel)] == owner;
}

int AudioSystem::StartChannel(const AudioClipPtr& clip, bool loop, float volume, float pitch, const void* owner) {
  if (!Ready() || !open_ || !clip || pitch <= 0.0f) return -1;
  int pitchKey = PitchKey(pitch);
  if (loop && owner && !FindChunk(clip.get(), pitchKey)) {
    // A loop not ready for the device (the music is long): made and converted on a thread, it
    // starts once it is there.
    bool making = std::any_of(makers_.begin(), makers_.end(),
                              [&](auto& m) { return m->clip == clip && m->pitchKey == pitchKey; });
    if (!making) {
      auto m = std::make_unique<Making>();
      m->clip = clip;
      m->pitchKey = pitchKey;
      Making* job = m.get();
      job->thread = std::thread([job, convert = convert_, freq = freq_, format = format_, channels = channels_] {
        job->ok = convert(*job->clip, job->pitchKey, freq, format, channels, job->data);
        job->done = true;
      });
      makers_.push_back(std::move(m));
    }
    return -1;
  }
  Chunk* c = ChunkFor(clip, pitchKey);
  if (!c->chunk) return -1;
  int ch = mix_->PlayChannelTimed(-1, c->chunk, loop ? -1 : 0, -1);
  if (ch < 0 || ch >= int(owners_.size())) return -1;
  mix_->Volume(ch, int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  owners_[std::size_t(ch)] = owner;
  return ch;
}

void AudioSystem::StopChannel(int channel, const void* owner) {
  if (!Owns(channel, owner)) return;
  mix_->HaltChannel(channel);
  owners_[std::size_t(channel)] = nullptr;
}

void AudioSystem::PauseChannel(int channel, bool paused, const void* owner) {
  if (!Owns(channel, owner)) return;
  if (paused) mix_->Pause(channel);
  else mix_->Resume(channel);
}

void AudioSystem::SetChannelVolume(int channel, float volume, const void* owner) {
  if (!Owns(channel, owner)) return;
  mix_->Volume(channel, int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

}  // namespace engine
