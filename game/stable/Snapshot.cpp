/*
 * Capture() borrows a target, points the photo camera at it and starts CaptureRoutine(), which
 * waits for the end of the frame, draws, reads the pixels and writes the PNG. capturing_ marks the
 * time the target is on loan. Release() ends the loan, reached through Finish() when the routine
 * completes or through OnDisabled() when it is cut short.
 */
#include "game/stable/Snapshot.h"

#include <fmt/format.h>

#include <system_error>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTargetPool.h"
#include "engine/scene/SceneObject.h"

namespace Game {

namespace fs = std::filesystem;

fs::path Snapshot::NextPhotoFile(const fs::path& folder) {
  std::error_code ec;
  fs::path plain = folder / "snapshot.png";
  // exists() with an error code returns false when the check itself fails, so such a name counts
  // as free and nothing is thrown.
  if (!fs::exists(plain, ec)) return plain;
  for (long counter = 0;; ++counter) {
    fs::path numbered = folder / fmt::format("snapshot{}.png", counter);
    if (!fs::exists(numbered, ec)) return numbered;
  }
}

fs::path Snapshot::photoFolder() const {
  if (!folder.empty()) return folder;
  const engine::Application* app = engine::Application::Current();
  return app ? app->options().dataDir : fs::path(".");
}

void Snapshot::Capture() {
  if (capturing_) {
    engine::Log::Info("Snapshot: a photo is being taken; this press is ignored");
    return;
  }
  engine::Camera* camera = snapshotCamera.get();
  if (!camera) {
    engine::Log::Error("Snapshot on {}: no photo camera", sceneObject().name());
    onPhotoFailed.Invoke("no photo camera");
    return;
  }
  capturing_ = true;
  sceneObject().SetActive(true);
  target_ = engine::RenderTargetPool::Current().GetTemporary(resolution.x, resolution.y);
  // Kept before the overwrite, so Release() can put back even an empty target.
  cameraTargetBefore_ = camera->target;
  camera->target = target_;
  StartRoutine(CaptureRoutine());
}

engine::Routine Snapshot::CaptureRoutine() {
  co_await engine::EndOfFrame{};
  engine::Camera* camera = snapshotCamera.get();
  engine::RenderSystem* renderer = engine::RenderSystem::Current();
  std::string failure;
  fs::path file;
  if (!camera || !renderer || !renderer->Render(*camera, *target_)) {
    failure = "the photo camera could not draw";
  } else {
    engine::Texture photo = target_->ReadPixels();
    file = NextPhotoFile(photoFolder());
    std::string error;
    if (!photo.SavePng(file, &error)) failure = fmt::format("cannot write {}: {}", file.string(), error);
  }
  // Everything is given back before the events run, so capturing_ is already false and a handler
  // may call Capture() again.
  Finish();
  if (failure.empty()) {
    lastPhoto_ = file;
    engine::Log::Info("Snapshot: photo saved to {}", file.string());
    onPhotoSaved.Invoke(file.string());
  } else {
    engine::Log::Error("Snapshot: {}", failure);
    onPhotoFailed.Invoke(failure);
  }
}

void Snapshot::OnDisabled() {
  if (!capturing_) return;
  engine::Log::Warning("Snapshot on {}: switched off while a photo was being taken; no photo", sceneObject().name());
  Release();
}

void Snapshot::Finish() {
  Release();
  // capturing_ is already false here, so an OnDisabled() caused by this returns at once and does
  // not release twice.
  sceneObject().SetActive(false);
}

void Snapshot::Release() {
  // A camera pointed elsewhere in the meantime keeps its new target.
  if (engine::Camera* camera = snapshotCamera.get())
    if (camera->target == target_) camera->target = cameraTargetBefore_;
  engine::RenderTargetPool::Current().ReleaseTemporary(target_);
  target_.reset();
  cameraTargetBefore_.reset();
  capturing_ = false;
}

}  // namespace Game
