#pragma once
// BillBoard: turns its object every frame so it faces the same way as the main camera (not
// towards the camera's position), so a flat sign or name tag reads square-on anywhere on the
// screen. It turns after every per-frame and late per-frame call of the frame, cameras included,
// so it never lags the camera by a frame.

#include "engine/scene/Component.h"
#include "engine/scene/LiveSet.h"
#include "engine/scene/World.h"

namespace engine {
class Camera;
}

class BillBoard : public engine::Component {
 public:
  void FaceCamera(const engine::Camera& camera);

  void OnEnabled() override;
  void OnDisabled() override;
};

// The world's pass over its billboards, once the late per-frame calls are done.
class BillBoardPass : public engine::System {
 public:
  static BillBoardPass& Of(engine::World& world);  // made on first use
  engine::LiveSet<BillBoard>& billboards() { return billboards_; }
  void OnLateFrameEnd() override;

 private:
  engine::LiveSet<BillBoard> billboards_;
};
