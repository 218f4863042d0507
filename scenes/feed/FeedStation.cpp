/*
 * Turns keys and clicks into slider moves and calls on the feeding system, then poses the scene
 * from that system's state each frame. The slider value is the shared position: input writes it,
 * and both the portion choice and the scoop read it. A pour has to be accepted by PourDown before
 * PourUp acts. done_ keeps the finished buckets full between frames until Retry clears it.
 */
#include "scenes/feed/FeedStation.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/Slider.h"
#include "game/stable/Feed.h"
#include "game/stable/FeedSystem.h"

namespace scenes::feed {

using engine::Input;
using engine::Key;

Game::Feed* FeedStation::portionUnderScoop() const {
  if (!feeding || !feeding->feedContainerSlider || feeding->feeds.empty()) return nullptr;
  int i = int(std::lround(feeding->feedContainerSlider->value()));
  i = std::clamp(i, 0, int(feeding->feeds.size()) - 1);
  return feeding->feeds[std::size_t(i)].get();
}

void FeedStation::PourDown() {
  // A press while the spill panel is up is refused before pouring_ is set, so its release does
  // nothing either.
  if (!feeding || (spillPanel && spillPanel->activeSelf())) return;
  pouring_ = true;
  feeding->Feed(portionUnderScoop());
}

void FeedStation::PourUp() {
  if (!feeding || !pouring_) return;
  pouring_ = false;
  feeding->SetNextFeed(portionUnderScoop());
}

void FeedStation::MoveBy(int step) {
  if (!feeding || !feeding->feedContainerSlider || feeding->isFeeding) return;
  engine::Slider& s = *feeding->feedContainerSlider;
  // Rounding first makes a step land on a whole index: from 1.4, +1 gives 2 rather than 2.4.
  s.SetValue(std::round(s.value()) + float(step));
}

void FeedStation::Retry() {
  if (!feeding) return;
  feeding->ResetFeed();
  std::fill(done_.begin(), done_.end(), false);
  if (spillPanel) spillPanel->SetActive(false);
}

void FeedStation::OnPortionDone() {
  if (!feeding) return;
  // Runs before the feeding moves on, so the index is the portion just judged.
  std::size_t i = std::size_t(std::max(0, feeding->currentFeedIndex));
  // done_ gets its size in OnFrame, so an index arriving before that is ignored.
  if (i < done_.size()) done_[i] = true;
}

void FeedStation::OnSpill() {
  if (spillPanel) spillPanel->SetActive(true);
}

void FeedStation::OnFrame() {
  if (!feeding) return;
  std::size_t n = feeding->feeds.size();
  // Resizing keeps the flags already set; added portions start unfinished.
  done_.resize(n, false);

  // Controls: keys, and a click on a bucket moves the scoop there.
  if (Input::GetKeyDown(Key::Left) || Input::GetKeyDown(Key::A)) MoveBy(-1);
  if (Input::GetKeyDown(Key::Right) || Input::GetKeyDown(Key::D)) MoveBy(+1);
  if (Input::GetKeyDown(Key::Space)) PourDown();
  if (Input::GetKeyUp(Key::Space)) PourUp();
  if (Input::GetKeyDown(Key::R) && spillPanel && spillPanel->activeSelf()) Retry();
  if (Input::GetPointerButtonDown(0) && !feeding->isFeeding)
    if (engine::Camera* cam = engine::Camera::main()) {
      engine::Ray ray = cam->ScreenPointToRay(Input::pointerPosition());
      if (auto hit = engine::Physics::Raycast(ray.origin, ray.direction, 100.0f))
        for (std::size_t i = 0; i < buckets.size(); ++i)
          if (buckets[i] && hit->collider && &hit->collider->sceneObject() == buckets[i].get() && feeding->feedContainerSlider)
            feeding->feedContainerSlider->SetValue(float(i));
    }

  // The scoop glides over the slider's place along the row of buckets.
  float at = feeding->feedContainerSlider ? feeding->feedContainerSlider->value() : 0.0f;
  if (scoop && !buckets.empty() && buckets[0]) {
    // At 1.25 the scoop aims a quarter of the way from bucket 1 to bucket 2.
    int lo = std::clamp(int(std::floor(at)), 0, int(n) - 1), hi = std::min(lo + 1, int(n) - 1);
    float t = at - float(lo);
    engine::Vec3 a = buckets[std::size_t(lo)]->position(), b = buckets[std::size_t(hi)]->position();
    engine::Vec3 goal = a + (b - a) * t + engine::Vec3{0, 1.35f, 0};
    engine::Vec3 now = scoop->position();
    // Exponential easing keeps the glide independent of frame rate: at speed 6 and 1/60 s, k is
    // about 0.095. It stays below 1, so the scoop never overshoots.
    float k = 1.0f - std::exp(-glideSpeed * engine::Time::deltaTime());
    scoop->SetPosition(now + (goal - now) * k);
    scoop->SetLocalEulerAngles({0, 0, feeding->isFeeding ? -35.0f : 0.0f});
  }
  if (stream) stream->SetActive(feeding->isFeeding);

  // Buckets: finished ones full, the current one as far as the meter.
  for (std::size_t i = 0; i < fills.size() && i < n; ++i) {
    if (!fills[i]) continue;
    float level = done_[i] ? 0.5f : (int(i) == feeding->currentFeedIndex ? 0.5f * feeding->meterValue() : 0.0f);
    // The minimum keeps an empty bucket's vertical scale above zero.
    fills[i]->SetLocalScale({1.0f, std::max(level, 0.001f), 1.0f});
  }
  if (marker && feeding->currentFeed()) {
    engine::Vec3 p = feeding->currentFeed()->sceneObject().position();
    marker->SetPosition({p.x, 0.01f, p.z});
  }

  // The accepted window of the current portion on the meter and on the dial.
  if (Game::Feed* f = feeding->currentFeed()) {
    // Clamped to the meter's 0 to 1 range, so a target near either end gets a narrower band.
    float lo = std::clamp(f->targetValue - Game::FeedSystem::kWindow, 0.0f, 1.0f);
    float hi = std::clamp(f->targetValue + Game::FeedSystem::kWindow, 0.0f, 1.0f);
    if (meterWindow) {
      meterWindow->anchorMin = {lo, 0.0f};
      meterWindow->anchorMax = {hi, 1.0f};
    }
    if (dialWindow) dialWindow->SetRotation(engine::EulerToQuat({0, 0, Game::FeedSystem::kNeedleFull * lo}));
  }
}

}  // namespace scenes::feed
