/*
 * Swaps the camera's distance and height for the wide values, saving the current ones first so
 * that the next toggle restores them.
 */
#include "scenes/gameplay/CameraViewSwitch.h"

#include "scenes/gameplay/FollowCamera.h"

namespace scenes {

void CameraViewSwitch::Toggle() {
  if (!camera) return;
  if (!wide_) {
    closeDistance_ = camera->distance;
    closeHeight_ = camera->height;
    camera->distance = wideDistance;
    camera->height = wideHeight;
  } else {
    camera->distance = closeDistance_;
    camera->height = closeHeight_;
  }
  wide_ = !wide_;
}

}  // namespace scenes
