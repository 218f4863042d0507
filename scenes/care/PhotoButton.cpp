/*
 * Gives a screen its photo camera and the ways to use it. AddPhotoKit builds a disabled second
 * camera, an inactive object holding the flash and the Snapshot, and a PhotoCameraRig that ties
 * them to the screen's own camera. The rig copies the view to the photo camera in every late
 * frame, so a capture shows what the player sees. The P key and the buttons bound by
 * BindPhotoButton both end in Capture on the same Snapshot, and its result comes back as a line of
 * text through the say callback.
 */
#include "scenes/care/PhotoButton.h"

#include <filesystem>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/stable/Snapshot.h"
#include "scenes/care/CareFlow.h"
#include "scenes/ui/Layout.h"

namespace scenes::care {

// Only what is copied here reaches a photo: pose, field of view, sky and the two colours. Another
// camera setting that a scene changes on its view has to be added to this list.
void PhotoCameraRig::OnLateFrame() {
  engine::Camera* from = view.get();
  engine::Camera* to = photoCamera.get();
  if (!from || !to) return;
  to->sceneObject().SetPosition(from->sceneObject().position());
  to->sceneObject().SetRotation(from->sceneObject().rotation());
  to->fieldOfView = from->fieldOfView;
  to->drawSky = from->drawSky;
  to->backgroundColor = from->backgroundColor;
  to->groundColor = from->groundColor;
}

void PhotoCameraRig::OnFrame() {
  // Clearing photoKey turns off the key alone; a bound button still takes photos.
  if (photoKey && snapshot && engine::Input::GetKeyDown(engine::Key::P)) snapshot->Capture();
}

PhotoKit AddPhotoKit(engine::Scene& scene, engine::SceneObject& canvas, engine::Camera& view,
                     std::function<void(const std::string&)> say) {
  PhotoKit kit;
  engine::SceneObject& cameraObject = scene.CreateObject("PhotoCamera");
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.SetEnabled(false);  // draws only into photos, never onto the screen
  kit.photoCamera = camera;

  // The snapshot's own object is on only while a photo is taken: the flash lives there.
  engine::SceneObject& shot = ui::Fill(canvas, "Snapshot");
  auto& flash = shot.AddComponent<engine::Image>();
  flash.color = {1.0f, 1.0f, 1.0f, 0.55f};
  // The flash covers the whole canvas, so it must not catch the pointer in place of the buttons
  // beneath.
  flash.raycastTarget = false;
  shot.SetActive(false);
  auto& snapshot = shot.AddComponent<Game::Snapshot>();
  snapshot.snapshotCamera = camera;
  snapshot.resolution = {1280, 720};
  kit.snapshot = snapshot;
  // Calling an empty std::function throws, so without say the callbacks aren't added at all.
  if (say) {
    snapshot.onPhotoSaved.Add([say](const std::string& file) {
      say("Photo saved: " + std::filesystem::path(file).filename().string() + " in your data folder");
    });
    snapshot.onPhotoFailed.Add([say](const std::string&) { say("The photo could not be saved"); });
  }

  // The rig sits on the camera's object and not on the Snapshot's, since it has to run between
  // photos, while that one is off.
  auto& rig = cameraObject.AddComponent<PhotoCameraRig>();
  rig.view = view;
  rig.photoCamera = camera;
  rig.snapshot = snapshot;
  return kit;
}

PhotoKit AddPhotoKit(engine::Scene& scene, engine::SceneObject& canvas, engine::Camera& view, CareFlow& flow) {
  // The callback may run long after this returns, so it holds a Ref and skips the toast and the
  // sound if the flow is gone.
  engine::Ref<CareFlow> f(&flow);
  return AddPhotoKit(scene, canvas, view, [f](const std::string& text) {
    if (CareFlow* flow = f.get()) {
      flow->ShowToast(text, 4.0f);
      flow->PlaySound("Click");
    }
  });
}

// The kit must hold a Snapshot, as the one from AddPhotoKit does: the click handler calls through
// the reference without checking it.
void BindPhotoButton(engine::Button& button, const PhotoKit& kit) {
  engine::Ref<Game::Snapshot> snapshot = kit.snapshot;
  button.onClick.Add(snapshot, [snapshot] { snapshot->Capture(); });
}

}  // namespace scenes::care
