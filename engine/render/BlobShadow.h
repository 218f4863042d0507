#pragma once
// A soft dark ellipse on the ground under an object (its feet are at the object's position),
// turned with the object's heading. Cheaper than real shadows and enough for low-poly models.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class BlobShadow : public Component {
 public:
  Vec2 size{1.0f, 1.0f};  // across (x) and along (z) the object's heading, metres
  Vec2 offset{0.0f};      // of the centre, in the object's x and z
  float darkness = 0.35f; // 0..1
};

}  // namespace engine
