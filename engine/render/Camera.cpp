/*
 * Turns points between world, viewport and screen space for a camera, and picks the main one from
 * the set of live cameras. Matrices are built afresh from the object's pose on each call, while
 * ScreenProjector holds one copy for many points. Pixel sizes come from the target when there is
 * one, else from the shared screen size.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/render/RenderTarget.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
int gScreenW = 1280, gScreenH = 720;

// A world point through a camera's matrices: its viewport point, z the distance in front.
Vec3 Project(const Mat4& view, const Mat4& projection, Vec3 world) {
  Vec4 inView = view * Vec4(world, 1.0f);
  Vec4 clip = projection * inView;
  float w = std::abs(clip.w) < 1e-12f ? 1e-12f : clip.w;
  return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, inView.z};
}

}  // namespace

int Screen::width() { return gScreenW; }
int Screen::height() { return gScreenH; }
void Screen::SetSize(int w, int h) {
  // At least 1, since ScreenToViewport divides by these sizes.
  gScreenW = w > 0 ? w : 1;
  gScreenH = h > 0 ? h : 1;
}

LiveSet<Camera>& Camera::live() {
  static LiveSet<Camera> set;
  return set;
}

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : live().items()) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->sceneObject().tag() == "MainCamera") return c;
    if (!first) first = c;
  }
  return first;
}

int Camera::pixelWidth() const { return target ? target->width() : Screen::width(); }
int Camera::pixelHeight() const { return target ? target->height() : Screen::height(); }
float Camera::aspect() const { return float(pixelWidth()) / float(std::max(pixelHeight(), 1)); }

Mat4 Camera::viewMatrix() const {
  const SceneObject& o = sceneObject();
  // Scale is left out, so distances in view space stay in world units.
  Mat4 world = glm::translate(Mat4(1.0f), o.position()) * glm::mat4_cast(o.rotation());
  return glm::inverse(world);
}

Mat4 Camera::projectionMatrix() const {
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClip, farClip);
}

Vec3 Camera::WorldToViewport(Vec3 world) const { return Project(viewMatrix(), projectionMatrix(), world); }

Vec3 Camera::ViewportToWorld(Vec3 v) const {
  // Half the view's height at distance 1. With a 60 degree field t is about 0.577, so viewport
  // (0.5, 1) at z = 10 lies about 5.77 above the axis. Here z is measured along forward, not along
  // the slanted ray.
  float t = std::tan(glm::radians(fieldOfView) * 0.5f);
  Vec3 local((v.x * 2.0f - 1.0f) * t * aspect() * v.z, (v.y * 2.0f - 1.0f) * t * v.z, v.z);
  const SceneObject& o = sceneObject();
  return o.position() + o.rotation() * local;
}

Vec2 Camera::ScreenToViewport(Vec2 s) const { return {s.x / float(pixelWidth()), s.y / float(pixelHeight())}; }
Vec2 Camera::ViewportToScreen(Vec2 v) const { return {v.x * float(pixelWidth()), v.y * float(pixelHeight())}; }

ScreenProjector::ScreenProjector(const Camera& camera)
    : view_(camera.viewMatrix()),
      projection_(camera.projectionMatrix()),
      width_(float(camera.pixelWidth())),
      height_(float(camera.pixelHeight())) {}

Vec3 ScreenProjector::WorldToScreen(Vec3 world) const {
  Vec3 v = Project(view_, projection_, world);
  return {v.x * width_, v.y * height_, v.z};
}

Vec3 Camera::WorldToScreen(Vec3 world) const { return ScreenProjector(*this).WorldToScreen(world); }

Vec3 Camera::ScreenToWorld(Vec3 s) const {
  Vec2 v = ScreenToViewport({s.x, s.y});
  return ViewportToWorld({v.x, v.y, s.z});
}

Ray Camera::ViewportPointToRay(Vec2 v) const {
  Vec3 nearPoint = ViewportToWorld({v.x, v.y, nearClip});
  // Any second depth on the same viewport point gives the same line through the eye; one unit
  // further keeps the difference well away from zero length.
  Vec3 farPoint = ViewportToWorld({v.x, v.y, nearClip + 1.0f});
  return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

Ray Camera::ScreenPointToRay(Vec2 s) const { return ViewportPointToRay(ScreenToViewport(s)); }

}  // namespace engine
