/*
 * Runs the feeding game: Feed() starts pouring, OnFrame() raises the meter and turns the needle,
 * and SetNextFeed() stops the pour and judges the amount. currentFeedIndex ties these together, as
 * only the portion it points to can be poured or judged.
 */
#include "game/stable/FeedSystem.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/packages/timeline/TimelinePlayer.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/Slider.h"
#include "game/stable/Feed.h"

namespace Game {

void FeedSystem::OnEnabled() {
  // The slider's values are portion indices, so 4 portions give a maximum of 3.
  if (feedContainerSlider) feedContainerSlider->maxValue = float(feeds.size()) - 1.0f;
  SetCurrentFeedIndex(0);
}

Game::Feed* FeedSystem::currentFeed() const {
  if (currentFeedIndex < 0 || std::size_t(currentFeedIndex) >= feeds.size()) return nullptr;
  return feeds[std::size_t(currentFeedIndex)].get();
}

float FeedSystem::meterValue() const { return feedValueSlider ? feedValueSlider->value() : 0.0f; }

void FeedSystem::SetNeedle(float degrees) {
  if (currentValue) currentValue->SetRotation(engine::EulerToQuat({0.0f, 0.0f, degrees}));
}

void FeedSystem::SetCurrentFeedIndex(int index) {
  currentFeedIndex = index;
  if (feedValueSlider) feedValueSlider->SetValue(0.0f);
  SetNeedle(kNeedleRest);
  Game::Feed* feed = currentFeed();
  if (!feed) {
    if (feeds.empty()) engine::Log::Warning("FeedSystem on {}: no portions to serve", sceneObject().name());
    return;
  }
  // The mark starts at the lower edge of the accepted window, not at the target itself.
  if (targetValue) targetValue->SetFillAmount(feed->targetValue - kWindow);
}

void FeedSystem::Feed(Game::Feed* feed) {
  if (!feed || feed != currentFeed()) return;
  if (!feedContainerSlider) return;
  // The row must have been slid close to this portion; it then snaps exactly onto it.
  if (std::fabs(feedContainerSlider->value() - float(currentFeedIndex)) > kContainerReach) return;
  feedContainerSlider->SetValue(float(currentFeedIndex));
  isFeeding = true;
  if (feedAnim) feedAnim->Play();
}

void FeedSystem::OnFrame() {
  if (!isFeeding || !feedValueSlider) return;
  feedValueSlider->SetValue(feedValueSlider->value() + feedSpeed * engine::Time::deltaTime());
  // Both ends turn about the screen axis, so the sweep is even in the meter value.
  SetNeedle(kNeedleFull * feedValueSlider->value());
}

void FeedSystem::StopFeeding() {
  isFeeding = false;
  if (feedAnim) feedAnim->Stop();
}

void FeedSystem::SetNextFeed(Game::Feed* feed) {
  // Stops the pour before any check, so it ends even when the portion passed in is not the current
  // one.
  StopFeeding();
  Game::Feed* current = currentFeed();
  if (!feed || feed != current) return;
  float v = meterValue();
  float t = current->targetValue;
  // The window's edges count as right however the float sums round.
  constexpr float kEdge = 1e-5f;
  // The meter keeps its level, so a later pour adds to it.
  if (v < t - kWindow - kEdge) return;  // not enough yet: the player may pour on
  if (v > t + kWindow + kEdge) {
    onFailed.Invoke();
    return;
  }
  onCorrectAmount.Invoke();
  // Moving on empties the meter for the next portion; after the last one the index stays put and
  // the game is won.
  if (std::size_t(currentFeedIndex) + 1 < feeds.size())
    SetCurrentFeedIndex(currentFeedIndex + 1);
  else
    onWin.Invoke();
}

void FeedSystem::ResetFeed() {
  if (feedContainerSlider) feedContainerSlider->SetValue(0.0f);
  SetCurrentFeedIndex(0);
}

}  // namespace Game
