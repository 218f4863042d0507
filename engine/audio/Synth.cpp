#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace engine::synth {
namespace {
constexpr float kRate = float(AudioClip::kSampleRate);
constexpr float kTau = 6.28318531f;

std::vector<float> Silence(float seconds) { return std::vector<float>(std::size_t(seconds * kRate), 0.0f); }

// Deterministic noise, so every run makes the same clips.
struct Noise {
  std::uint32_t s = 22222u;
  float Next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return float(s) / 2147483648.0f - 1.0f;
  }
};

// Adds a note: a few harmonics under an attack/decay envelope.
void Note(std::vector<float>& out, float at, float freq, float length, float volume, float decay,
          std::initializer_list<float> harmonics = {1.0f, 0.3f, 0.1f}) {
  auto start = std::size_t(at * kRate);
  auto n = std::size_t(length * kRate);
  for (std::size_t i = 0; i < n && start + i < out.size(); ++i) {
    float t = float(i) / kRate;
    float env = std::min(1.0f, t / 0.01f) * std::exp(-t * decay);
    float tail = std::min(1.0f, float(n - i) / (0.02f * kRate));  // no click at the end
    float v = 0.0f;
    int k = 1;
    for (float h : harmonics) v += h * std::sin(kTau * freq * float(k++) * t);
    out[start + i] += v * env * tail * volume;
  }
}

float Midi(int note) { return 440.0f * std::pow(2.0f, float(note - 69) / 12.0f); }

std::vector<float> Hooves() {
  // One gallop stride: four beats in 0.6 s, the last one heavier; loops cleanly.
  auto out = Silence(0.6f);
  Noise noise;
  const float beats[4] = {0.0f, 0.09f, 0.18f, 0.30f};
  for (int b = 0; b < 4; ++b) {
    auto start = std::size_t(beats[b] * kRate);
    float low = 0.0f;
    for (std::size_t i = 0; i < std::size_t(0.07f * kRate); ++i) {
      float t = float(i) / kRate;
      low += (noise.Next() - low) * 0.08f;  // a soft low-pass makes it a thud
      float thump = std::sin(kTau * (90.0f - 400.0f * t) * t);
      out[start + i] += (low * 2.5f + thump * 0.6f) * std::exp(-t * 55.0f) * (b == 3 ? 0.9f : 0.6f);
    }
  }
  return out;
}

std::vector<float> Whinny() {
  auto out = Silence(1.1f);
  float phase = 0.0f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = float(i) / kRate;
    float f = 950.0f - 380.0f * t + 60.0f * std::sin(kTau * 11.0f * t) * std::min(1.0f, t * 3.0f);
    phase += kTau * f / kRate;
    float env = std::min(1.0f, t / 0.05f) * std::max(0.0f, 1.0f - t / 1.1f);
    out[i] = (std::sin(phase) * 0.6f + std::sin(phase * 2.0f) * 0.25f + std::sin(phase * 3.0f) * 0.1f) * env * 0.5f;
  }
  return out;
}

std::vector<float> Click() {
  auto out = Silence(0.04f);
  Note(out, 0.0f, 2000.0f, 0.04f, 0.5f, 150.0f, {1.0f, 0.2f});
  return out;
}

std::vector<float> Chime() {
  auto out = Silence(1.0f);
  Note(out, 0.0f, 1046.5f, 1.0f, 0.35f, 4.0f, {1.0f, 0.0f, 0.15f});
  Note(out, 0.08f, 1568.0f, 0.92f, 0.25f, 4.0f, {1.0f, 0.0f, 0.1f});
  return out;
}

std::vector<float> Fanfare() {
  auto out = Silence(1.6f);
  const int notes[] = {72, 76, 79, 84};
  const float at[] = {0.0f, 0.15f, 0.3f, 0.45f};
  for (int i = 0; i < 4; ++i)
    Note(out, at[i], Midi(notes[i]), i == 3 ? 1.1f : 0.2f, 0.3f, i == 3 ? 2.0f : 6.0f, {1.0f, 0.5f, 0.33f, 0.25f});
  return out;
}

std::vector<float> MusicLoop() {
  // Eight bars at 120 beats a minute, I-V-vi-IV twice: bass on the beat, arpeggio in eighths.
  const float beat = 0.5f;
  auto out = Silence(beat * 32.0f);
  const int roots[4] = {60, 67, 69, 65};
  const bool minor[4] = {false, false, true, false};
  for (int bar = 0; bar < 8; ++bar) {
    int root = roots[bar % 4];
    int third = root + (minor[bar % 4] ? 3 : 4);
    int chord[4] = {root, third, root + 7, root + 12};
    for (int b = 0; b < 4; ++b) Note(out, (bar * 4 + b) * beat, Midi(root - 24), beat, 0.18f, 5.0f, {1.0f, 0.4f});
    for (int e = 0; e < 8; ++e)
      Note(out, (bar * 4) * beat + e * beat * 0.5f, Midi(chord[e % 4]), beat * 0.5f, 0.08f, 6.0f, {1.0f, 0.2f});
  }
  return out;
}
}  // namespace

std::vector<float> Tone(float frequency, float seconds, float volume) {
  auto out = Silence(std::max(seconds, 0.0f));
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = volume * std::sin(kTau * frequency * float(i) / kRate);
  return out;
}

std::vector<float> Make(const std::string& name) {
  if (name == "Hooves") return Hooves();
  if (name == "Whinny") return Whinny();
  if (name == "Click") return Click();
  if (name == "Chime") return Chime();
  if (name == "Fanfare") return Fanfare();
  if (name == "MusicLoop") return MusicLoop();
  return {};
}

std::vector<std::int16_t> ToPcm(const std::vector<float>& wave) {
  std::vector<std::int16_t> out(wave.size());
  for (std::size_t i = 0; i < wave.size(); ++i)
    out[i] = std::int16_t(std::lround(std::clamp(wave[i], -1.0f, 1.0f) * 32767.0f));
  return out;
}

}  // namespace engine::synth
