#pragma once
// The soap: while the pointer is held over bare coat, a blob of foam is laid where the ray from
// the camera meets the horse. A blob already there is in the way of the ray, so holding still
// lays one blob, not one a frame. The count is the number of blobs laid.

#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "game/stable/CleaningTool.h"

namespace engine {
class SceneObject;
}

namespace Game {

class Soap : public CleaningTool {
 public:
  engine::Template soapParticle;  // one blob: tagged "SoapParticle", with a collider
  engine::Ref<engine::ScreenRect> soap;
  engine::Ref<engine::SceneObject> effect;  // not driven here

  void OnFrame() override;

 protected:
  engine::ScreenRect* cursor() const override { return soap.get(); }
};

}  // namespace Game
