#pragma once
// The shower: while the pointer is held, the spray goes where the ray from the camera lands, and
// a foam blob it lands on is rinsed away and counted. Landing on the horse itself counts nothing.

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "game/stable/CleaningTool.h"

namespace engine {
class SceneObject;
}

namespace Game {

class Shower : public CleaningTool {
 public:
  engine::Ref<engine::ScreenRect> shower;
  engine::Ref<engine::SceneObject> effect;  // the spray, moved to where the water lands
  engine::Vec3 effectOffset{0.0f};

  void OnFrame() override;
  void ClearAllSoap();  // every active foam blob

 protected:
  engine::ScreenRect* cursor() const override { return shower.get(); }
};

}  // namespace Game
