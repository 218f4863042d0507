#pragma once
// Keeps a computer horse heading along the course from wherever it is. The race hands each
// computer horse one of the shared target points carried ahead of the field; a horse left far
// behind would steer for that point straight across the infield, pin itself on the inner rail
// and slide round backwards. So the horse keeps the lane of the point it was given, and chases a
// point of its own a short way ahead of itself along the track in that lane.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class AINavigationControl;
class SceneObject;
}  // namespace engine
namespace Game {
class CourseSO;
class Horse;
}  // namespace Game

namespace scenes {

class RivalLine : public engine::Component {
 public:
  engine::Ref<Game::CourseSO> course;
  engine::Ref<Game::Horse> horse;
  engine::Ref<engine::AINavigationControl> control;  // found among the horse's children when empty
  engine::Ref<engine::SceneObject> target;  // the horse's own point, moved every frame
  float lead = 8.0f;  // how far ahead along the track the point runs

  float lane() const { return lane_; }
  void SetLane(float lateral) { lane_ = lateral; }

  void OnFrame() override;

 private:
  float lane_ = 0.0f;
};

}  // namespace scenes
