#pragma once
// A sound: mono 16-bit samples at 44.1 kHz, made by our synthesizer (no recorded files). The
// game's clips are generated on first use by name: "Hooves", "Whinny", "Click", "Chime",
// "Fanfare", "MusicLoop" and "Theme" (the background music).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;

  AudioClip(std::string name, std::vector<std::int16_t> samples);

  const std::string& name() const { return name_; }
  const std::vector<std::int16_t>& samples() const { return samples_; }
  float length() const { return float(samples_.size()) / float(kSampleRate); }  // seconds

  // One of the built-in clips above, synthesized once and shared; null for an unknown name.
  static std::shared_ptr<AudioClip> Builtin(const std::string& name);
  static std::vector<std::string> BuiltinNames();
  // A plain tone, for tests and UI blips.
  static std::shared_ptr<AudioClip> Tone(std::string name, float frequency, float seconds, float volume = 0.5f);

 private:
  std::string name_;
  std::vector<std::int16_t> samples_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
