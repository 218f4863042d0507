#pragma once
// The start-gate timing gauge: a bar fills on its own and the player taps while it is in a marked
// window. The tap is judged perfect, good or bad and starts the race with that result. A tap is
// judged by the stretch the needle ran in the frame it came in, so at a low frame rate a window
// narrower than one frame's run can still be hit. A player who never taps gets the judgement for
// the value the bar has when it passes 0.95.

#include <cstdint>

#include "game/toolkit/Events.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/racing/MinMax.h"

namespace engine {
class Slider;
}

namespace Game {

class HeadStart : public engine::Component {
 public:
  static constexpr int kBad = 0;
  static constexpr int kPerfect = 1;
  static constexpr int kGood = 2;

  float m_fillTime = 1.0f;
  engine::Ref<engine::Slider> m_slider;
  float m_fillTimeSpent = 0.0f;
  MinMax m_goodValue;
  MinMax m_perfectValue;
  VoidEvent onPerfect;
  VoidEvent onGood;
  VoidEvent onBad;
  VoidEvent onGO;
  bool hasStarted = false;

  void StartChecking();
  void GO();  // the player's tap
  static bool IsInRange(float value, MinMax minMax) { return minMax.min <= value && value <= minMax.max; }
  float value() const;  // the gauge, 0..1

  void showTaponScreen();
  void disabletaponscreen();
  void startbtnshow();

  void OnStarted() override;
  void OnFrame() override;

 private:
  void Start(float from, float to);  // judged by the best of the needle's run from..to
  float runFrom_ = 0.0f;             // the needle before this frame's fill
  std::int64_t filledInFrame_ = -1;  // the frame that last moved the needle
};

}  // namespace Game
