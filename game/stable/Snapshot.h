#pragma once
// Snapshot: takes a photo. Its camera draws into a borrowed off-screen target of `resolution`
// at the end of the frame; the pixels are written as a PNG into the data folder under the first
// free name of "snapshot.png", "snapshot0.png", "snapshot1.png", ... (gaps are filled, nothing is
// overwritten). The component's own object is on while a photo is taken, so whatever the scene
// puts there (a flash, a frame) shows only then.
//
// One photo at a time: Capture() while a photo is being taken is ignored. A photo that cannot be
// drawn or written is logged, and the camera, the target and the object are put back as before.

#include <filesystem>
#include <string>

#include "engine/core/Math.h"
#include "game/toolkit/Events.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Camera;
}

namespace Game {

class Snapshot : public engine::Component {
 public:
  engine::Ref<engine::Camera> snapshotCamera;
  glm::ivec2 resolution{1280, 720};
  std::filesystem::path folder;  // empty: the game's data folder
  StringEvent onPhotoSaved;      // with the file written
  StringEvent onPhotoFailed;     // with the reason

  void OnDisabled() override;  // a photo cut short gives everything back
  void Capture();  // returns at once; the photo is written at the end of the frame
  bool isCapturing() const { return capturing_; }
  const std::filesystem::path& lastPhoto() const { return lastPhoto_; }

  // The first free photo name in a folder.
  static std::filesystem::path NextPhotoFile(const std::filesystem::path& folder);
  std::filesystem::path photoFolder() const;

 private:
  engine::Routine CaptureRoutine();
  void Finish();   // Release, then the object off again
  void Release();  // the target back to the pool, the camera as it was

  bool capturing_ = false;
  engine::RenderTargetPtr target_;
  engine::RenderTargetPtr cameraTargetBefore_;
  std::filesystem::path lastPhoto_;
};

}  // namespace Game
