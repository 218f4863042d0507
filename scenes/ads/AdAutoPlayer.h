#pragma once
// The scripted player's way with adverts: it closes an interstitial as soon as its close button
// shows and watches a rewarded video to the end before closing it, pressing the buttons through
// the input layer as a person would.

#include <cstdint>

#include "engine/scene/Component.h"

namespace scenes {

class AdAutoPlayer : public engine::Component {
 public:
  int closed = 0;  // adverts it closed

  void OnFrame() override;

 private:
  std::int64_t lastTap_ = -1000;
};

}  // namespace scenes
