#pragma once
// How the game's screens move: how far and how quickly panels slide in, how small popups start
// before they grow, how long the result screen takes to count a reward up and fill the XP bar,
// and how quickly the screen fades between scenes. Speeds are the animators' blend rates per
// second: a slide or a count settles in about 1 / speed seconds, most of it in the first third.

#include "engine/assets/DataAsset.h"

namespace Game {

class UIMotionSO : public engine::DataAsset {
 public:
  float slideDistance = 90.0f;  // canvas units a panel travels as it slides in
  float slideSpeed = 1.6f;
  float growFrom = 0.8f;        // a popup's scale as it appears, growing to 1
  float growSpeed = 2.0f;
  float countSpeed = 1.2f;      // result screen: the reward counting up
  float countDelay = 0.35f;     // real seconds after the screen opens
  float xpFillSpeed = 1.0f;     // the XP bar, at a constant rate
  float xpFillDelay = 0.5f;
  float fadeSpeed = 3.0f;       // fades per second between scenes

  void Read(const engine::JsonNode& node) override;
};

}  // namespace Game
