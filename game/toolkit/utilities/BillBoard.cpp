#include "game/toolkit/utilities/BillBoard.h"

#include "engine/render/Camera.h"
#include "engine/scene/LateFrameEndPass.h"
#include "engine/scene/SceneObject.h"

void BillBoard::FaceCamera(const engine::Camera& camera) {
  // The camera's own turn, roll included: the sign's forward is the camera's forward and its up
  // the camera's up, so text on it stays level on the screen.
  sceneObject().SetRotation(camera.sceneObject().rotation());
}

void BillBoard::OnEnabled() { engine::LateFrameEndPass<BillBoard>::Join(*this); }
void BillBoard::OnDisabled() { engine::LateFrameEndPass<BillBoard>::Leave(*this); }

void BillBoard::AfterLateFrame() {
  if (const engine::Camera* camera = engine::Camera::main()) FaceCamera(*camera);
}
