#pragma once
// Clocks. Game time is real time times the time scale; real time ignores the scale. Fixed steps
// of 0.02 s of game time run as many times as game time calls for.

#include <cstdint>

namespace engine {

class Clock {
 public:
  static constexpr float kMaxTimeScale = 100.0f;
  static constexpr float kMinFixedStep = 1e-4f;

  void BeginFrame(double realDelta);  // advance both clocks by one frame
  bool BeginFixedStep();              // true while another fixed step is due; enters it
  void EndFixedStep();

  double gameTime() const { return inFixed_ ? fixedTime_ : gameTime_; }
  double realTime() const { return realTime_; }
  double fixedTime() const { return fixedTime_; }
  float deltaTime() const { return inFixed_ ? fixedDelta_ : gameDelta_; }
  float realDeltaTime() const { return realDelta_; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale);  // kept within 0..kMaxTimeScale; not-a-number is ignored
  float fixedDeltaTime() const { return fixedDelta_; }
  void SetFixedDeltaTime(float step);  // at least kMinFixedStep, so the step loop always ends
  float maximumDeltaTime() const { return maxDelta_; }
  void SetMaximumDeltaTime(float d) { maxDelta_ = d; }
  std::int64_t frameCount() const { return frame_; }
  bool inFixedStep() const { return inFixed_; }

 private:
  double gameTime_ = 0.0;
  double realTime_ = 0.0;
  double fixedTime_ = 0.0;
  float gameDelta_ = 0.0f;
  float realDelta_ = 0.0f;
  float timeScale_ = 1.0f;
  float fixedDelta_ = 0.02f;
  float maxDelta_ = 1.0f / 3.0f;  // a long stall is not replayed as many fixed steps
  std::int64_t frame_ = 0;
  bool inFixed_ = false;
};

// The current world's clock, for game code.
class Time {
 public:
  static float time();               // game time, seconds
  static float deltaTime();          // game time of this frame (of the step, inside a fixed step)
  static float unscaledTime();       // real time, seconds
  static float unscaledDeltaTime();  // real time of this frame
  static float timeScale();
  static void SetTimeScale(float scale);
  static float fixedDeltaTime();
  static std::int64_t frameCount();
  static Clock& clock();
};

}  // namespace engine
