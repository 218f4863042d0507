#pragma once
// The photo camera of a screen: a camera that keeps to the view of the screen's camera, a Snapshot
// on its own object (on only while a photo is taken, with a white flash over the screen), the P
// key, and a line saying where the photo went. Any scene adds it with AddPhotoKit and binds its
// buttons with BindPhotoButton; the grooming scene and the stable both do.

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Camera;
class Scene;
class SceneObject;
}  // namespace engine
namespace Game {
class Snapshot;
}

namespace scenes::care {

class CareFlow;

// Keeps the photo camera on the view camera's pose and lens, and takes a photo on P.
class PhotoCameraRig : public engine::Component {
 public:
  engine::Ref<engine::Camera> view;
  engine::Ref<engine::Camera> photoCamera;
  engine::Ref<Game::Snapshot> snapshot;
  bool photoKey = true;

  void OnLateFrame() override;
  void OnFrame() override;
};

struct PhotoKit {
  engine::Ref<Game::Snapshot> snapshot;
  engine::Ref<engine::Camera> photoCamera;
};

// say: how the screen tells the player where the photo went (or why there is none); may be empty.
PhotoKit AddPhotoKit(engine::Scene& scene, engine::SceneObject& canvas, engine::Camera& view,
                     std::function<void(const std::string&)> say);
PhotoKit AddPhotoKit(engine::Scene& scene, engine::SceneObject& canvas, engine::Camera& view, CareFlow& flow);
void BindPhotoButton(engine::Button& button, const PhotoKit& kit);

}  // namespace scenes::care
