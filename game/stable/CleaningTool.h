#pragma once
// What the soap and the shower share: a cursor image that follows the pointer while the tool is
// enabled, and the ray from the main camera through the pointer that they cast into the scene.
// Unlike a plain Clean, a tool keeps its count when disabled; the scene clears it.

#include <cstdint>
#include <optional>

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Ref.h"
#include "game/stable/Clean.h"

namespace engine {
class ScreenRect;
}

namespace Game {

class CleaningTool : public Clean {
 public:
  static constexpr float kReach = 100.0f;  // units from the camera
  static constexpr const char* kFoamTag = "SoapParticle";

  std::uint32_t layerMask = 0xffffffffu;
  engine::RaycastHit hit;  // the last hit, kept between frames

  engine::Ray ray() const;  // from the main camera through the pointer

  void OnEnabled() override;
  void OnDisabled() override;  // hides the cursor; the count stays

 protected:
  virtual engine::ScreenRect* cursor() const = 0;
  // Moves the cursor to the pointer; then, with the primary pointer held, casts the ray.
  std::optional<engine::RaycastHit> FollowAndCast();
};

// Puts a screen rectangle's pivot at a screen point, whatever its parent.
void PlaceAtScreenPoint(engine::ScreenRect& rect, engine::Vec2 screen);

}  // namespace Game
