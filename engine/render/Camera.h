#pragma once
// A perspective camera looking along its object's forward (+z). Screen points are in pixels with
// the origin at the bottom left and y up; viewport points are 0..1 the same way; the z of a
// screen or viewport point is the distance in front of the camera.

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/LiveSet.h"

namespace engine {

class RenderTarget;

struct Ray {
  Vec3 origin{0.0f};
  Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  int depth = 0;                     // lower cameras draw first
  bool drawSky = true;               // sky gradient and ground plane; otherwise backgroundColor
  Color backgroundColor{0.47f, 0.67f, 0.86f, 1.0f};
  Color skyTop{0.33f, 0.56f, 0.86f, 1.0f};
  Color skyHorizon{0.78f, 0.87f, 0.95f, 1.0f};
  Color groundColor{0.36f, 0.55f, 0.25f, 1.0f};
  // Draw into this image instead of the screen: such a camera draws only when asked
  // (RenderSystem::Render), which also reads the pixels back.
  std::shared_ptr<RenderTarget> target;

  // The main camera: the first enabled camera tagged "MainCamera", else the first enabled one.
  static Camera* main();
  static LiveSet<Camera>& live();  // every enabled camera
  void OnEnabled() override { live().Add(this); }
  void OnDisabled() override { live().Remove(this); }

  // Size of what the camera draws into: the target's, else the screen's.
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  Mat4 viewMatrix() const;        // world to camera space (camera looks down +z)
  Mat4 projectionMatrix() const;  // camera space to clip space

  Vec3 WorldToViewport(Vec3 world) const;
  Vec3 ViewportToWorld(Vec3 viewport) const;
  Vec3 WorldToScreen(Vec3 world) const;
  Vec3 ScreenToWorld(Vec3 screen) const;
  Vec2 ScreenToViewport(Vec2 screen) const;
  Vec2 ViewportToScreen(Vec2 viewport) const;
  Ray ViewportPointToRay(Vec2 viewport) const;
  Ray ScreenPointToRay(Vec2 screen) const;
};

// A camera's view taken once, to project many points in one frame without building its
// matrices again for each (name tags over every horse).
class ScreenProjector {
 public:
  explicit ScreenProjector(const Camera& camera);
  Vec3 WorldToScreen(Vec3 world) const;  // what Camera::WorldToScreen gives
  float width() const { return width_; }
  float height() const { return height_; }

 private:
  Mat4 view_, projection_;
  float width_, height_;
};

// The size of the window (or of the off-screen frame when headless), in pixels.
class Screen {
 public:
  static int width();
  static int height();
  static void SetSize(int width, int height);  // the renderer keeps this current
};

}  // namespace engine
