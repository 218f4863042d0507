#include "scenes/ads/AdAutoPlayer.h"

#include "engine/input/Input.h"
#include "engine/packages/ads/AdNetworks.h"
#include "engine/time/Time.h"

namespace scenes {

namespace {
constexpr std::int64_t kFramesBetweenTaps = 10;  // a tap that missed is tried again
}

void AdAutoPlayer::OnFrame() {
  engine::ads::AdNetworks* networks = engine::ads::AdNetworks::Find();
  if (!networks) return;
  engine::ads::FullScreenView view = networks->fullScreenView();
  if (!view.showing || !view.canClose) return;  // a rewarded video shows its close button at the end
  std::int64_t frame = engine::Time::frameCount();
  if (frame - lastTap_ < kFramesBetweenTaps) return;
  lastTap_ = frame;
  ++closed;
  engine::Input::SimulateTap(view.closeButton.center());
}

}  // namespace scenes
