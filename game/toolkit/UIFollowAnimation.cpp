/*
 * Each frame measures the gap between follower and target in screen pixels, moves the follower by
 * at most one frame's step and then tests for arrival. All movement goes through MoveBy, which
 * converts pixels to canvas units. ResetPosition uses it too, to return to the spot recorded at
 * creation.
 */
#include "game/toolkit/UIFollowAnimation.h"

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenRect.h"

namespace Game {

engine::Vec2 UIFollowAnimation::ScreenPosition(const engine::SceneObject& o) {
  if (auto* r = o.GetComponent<engine::ScreenRect>()) return r->ScreenBounds().center();
  engine::Vec3 p = o.position();
  return {p.x, p.y};
}

void UIFollowAnimation::OnCreated() {
  if (engine::ScreenRect* f = follower.get()) originalPosition = ScreenPosition(f->sceneObject());
}

void UIFollowAnimation::MoveBy(engine::Vec2 screenDelta) {
  engine::ScreenRect* f = follower.get();
  if (!f) return;
  // The rectangle's offset is in canvas units; the screen is that times the canvas's scale.
  const engine::Canvas* canvas = f->sceneObject().GetComponentInParent<engine::Canvas>();
  // On a canvas scaled by 2, a move of 10 pixels adds 5 units to the offset.
  float k = canvas ? canvas->scaleFactor() : 1.0f;
  // A canvas scaled to zero cannot be divided by, so the follower stays put.
  if (k <= 0.0f) return;
  f->anchoredPosition += screenDelta / k;
}

void UIFollowAnimation::ResetPosition() {
  if (engine::ScreenRect* f = follower.get()) MoveBy(originalPosition - ScreenPosition(f->sceneObject()));
}

void UIFollowAnimation::OnFrame() {
  engine::ScreenRect* f = follower.get();
  engine::SceneObject* t = target.get();
  if (!f || !t) return;
  engine::Vec2 from = ScreenPosition(f->sceneObject());
  engine::Vec2 to = ScreenPosition(*t);
  engine::Vec2 gap = to - from;
  float distance = glm::length(gap);
  float step = maxSpeed * engine::Time::unscaledDeltaTime();
  // With 50 pixels to go and a step of 10, the gap is scaled by 0.2. A gap no longer than the step
  // is taken whole, so the follower does not overshoot, and a zero gap skips the division.
  if (distance > 0.0f) MoveBy(distance <= step ? gap : gap * (step / distance));
  if (glm::length(to - ScreenPosition(f->sceneObject())) < 0.1f) onTargetReached.Invoke();
}

}  // namespace Game
