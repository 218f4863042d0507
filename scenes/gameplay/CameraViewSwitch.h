#pragma once
// The VIEW button: swaps the follow camera between its close place behind the horse and a wider
// one farther back and a little higher, from which the field around the horse is in view. Both
// stay under the arches' banners.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace scenes {

class FollowCamera;

class CameraViewSwitch : public engine::Component {
 public:
  engine::Ref<FollowCamera> camera;
  float wideDistance = 12.0f;
  float wideHeight = 3.6f;

  void Toggle();
  bool wide() const { return wide_; }

 private:
  bool wide_ = false;
  float closeDistance_ = 0.0f;
  float closeHeight_ = 0.0f;
};

}  // namespace scenes
