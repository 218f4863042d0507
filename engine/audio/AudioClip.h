#pragma once
// A sound: mono 16-bit samples at 44.1 kHz, made by our synthesizer (no recorded files). The
// game's clips are made by name: "Hooves", "Whinny", "Click", "Chime", "Fanfare", "MusicLoop"
// and "Theme" (the background music). A built-in clip knows its length at once but makes its
// samples only when something asks for them (a sound device about to play it), so a run
// without sound never pays for the synthesizer.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;

  AudioClip(std::string name, std::vector<std::int16_t> samples);
  // A clip of `count` samples that `make` fills on first use (from any thread, once).
  AudioClip(std::string name, std::size_t count, std::function<std::vector<std::int16_t>()> make);

  const std::string& name() const { return name_; }
  const std::vector<std::int16_t>& samples() const;  // makes them if they are not made yet
  std::size_t sampleCount() const { return count_; }
  bool empty() const { return count_ == 0; }
  bool made() const { return made_; }  // the samples are there
  float length() const { return float(count_) / float(kSampleRate); }  // seconds

  // One of the built-in clips above, synthesized once and shared; null for an unknown name.
  static std::shared_ptr<AudioClip> Builtin(const std::string& name);
  static std::vector<std::string> BuiltinNames();
  // Makes the samples of every built-in clip handed out so far; a sound device calls it on its
  // own thread, so the first sound does not hold up a frame.
  static void MakeBuiltinSamples();
  // A plain tone, for tests and UI blips.
  static std::shared_ptr<AudioClip> Tone(std::string name, float frequency, float seconds, float volume = 0.5f);

 private:
  std::string name_;
  std::size_t count_ = 0;
  mutable std::once_flag once_;
  mutable std::function<std::vector<std::int16_t>()> make_;  // empty once made
  mutable std::vector<std::int16_t> samples_;
  mutable std::atomic<bool> made_{false};
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
