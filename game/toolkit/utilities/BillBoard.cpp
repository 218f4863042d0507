#include "game/toolkit/utilities/BillBoard.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

void BillBoard::FaceCamera(const engine::Camera& camera) {
  // The camera's own turn, roll included: the sign's forward is the camera's forward and its up
  // the camera's up, so text on it stays level on the screen.
  sceneObject().SetRotation(camera.sceneObject().rotation());
}

void BillBoard::OnEnabled() {
  if (engine::World* world = engine::World::TryCurrent()) BillBoardPass::Of(*world).billboards().Add(this);
}

void BillBoard::OnDisabled() {
  engine::World* world = engine::World::TryCurrent();
  if (auto* pass = world ? world->GetSystem<BillBoardPass>() : nullptr) pass->billboards().Remove(this);
}

BillBoardPass& BillBoardPass::Of(engine::World& world) {
  if (auto* pass = world.GetSystem<BillBoardPass>()) return *pass;
  return world.AddSystem<BillBoardPass>();
}

void BillBoardPass::OnLateFrameEnd() {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  for (BillBoard* b : billboards_.items()) b->FaceCamera(*camera);
}
