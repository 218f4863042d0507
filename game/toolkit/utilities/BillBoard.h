#pragma once
// BillBoard: turns its object every frame so it faces the same way as the main camera (not
// towards the camera's position), so a flat sign or name tag reads square-on anywhere on the
// screen. It turns after every per-frame and late per-frame call of the frame, cameras included,
// so it never lags the camera by a frame.

#include "engine/scene/Component.h"

namespace engine {
class Camera;
}

class BillBoard : public engine::Component {
 public:
  void FaceCamera(const engine::Camera& camera);

  void OnEnabled() override;
  void OnDisabled() override;
  void AfterLateFrame();  // called by the world's pass once the late calls are done
};
