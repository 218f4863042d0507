#pragma once
// Small tweens: move, scale or fade something over time. Each tween targets a scene object and
// ends by itself when that object is destroyed.

#include <cstdint>
#include <functional>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad };

using TweenId = std::uint64_t;

class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(TweenId id) : id_(id) {}
  TweenHandle& SetEase(Ease ease);
  TweenHandle& SetDelay(float seconds);
  TweenHandle& SetRealTime(bool realTime);  // runs on real time, so also while the game is frozen
  TweenHandle& OnComplete(std::function<void()> done);
  void Kill(bool complete = false);  // complete: jump to the end and run the completion call
  bool isActive() const;
  TweenId id() const { return id_; }

 private:
  TweenId id_ = 0;
};

class Tween {
 public:
  static TweenHandle Move(SceneObject& target, Vec3 to, float duration);  // world position
  static TweenHandle Scale(SceneObject& target, Vec3 to, float duration);  // local scale
  // Fades a value owned by the target (an image's alpha, a group's opacity) through apply.
  static TweenHandle Fade(SceneObject& target, float from, float to, float duration,
                          std::function<void(float)> apply);
  static int KillAll(SceneObject& target, bool complete = false);  // every tween targeting it
  static int ActiveCount(const SceneObject& target);
  static int ActiveCount();  // in the whole world
};

}  // namespace engine
