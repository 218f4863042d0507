#pragma once
// A camera that follows the player's horse from behind and a little above, close enough that the
// horse and its rider lead the picture and low enough that the horses ahead show over them. It
// keeps its distance and swings round after the horse's heading, so turns read smoothly while the
// horse stays the same size on the screen (a lagging camera let a fast start leave the field
// between it and the horse). It keeps its place while the game clock is frozen.
//
// It never goes into the scenery or a horse, and keeps a clear line to its horse's saddle past the
// solid boxes of the course (arches, stalls, rails) and of the other horses: it rises a little
// over whatever is in the way, and where that is not enough, pulls in at once in front of the
// scenery (a rival close behind is looked over, never pulled in front of); then it eases back out
// to its place. What stands right by the horse (its own stall) does not count as in the way.

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}

namespace scenes::models {
class SolidBoxes;
}

namespace scenes {

class FollowCamera : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> target;
  float distance = 5.6f;   // behind the horse
  float height = 3.2f;     // above its feet: over the riders' caps, under the banners and the stalls' frame
  float lookHeight = 2.1f; // the point looked at, above the feet
  float lookAhead = 8.0f;  // and ahead of it: the horses just in front show over the rider
  float follow = 4.0f;     // how quickly it swings round after the horse's heading, per second
  float pivotHeight = 1.7f;  // the saddle: the point it keeps a clear line to
  float clearance = 0.4f;    // the camera keeps this far from every solid box, more than the near clip
  float lineMargin = 0.1f;   // and its line to the saddle this far
  float nearHorse = 2.0f;    // the stretch of the line next to the saddle that is not tested
  float riseLimit = 1.2f;    // how far it may rise over something in the way
  float settleSpeed = 1.5f;  // metres per second it comes down again after a rise (it rises at once)
  float maxHeight = 3.7f;    // a rise stops here, under the banners
  bool focus = true;  // false: every line and place asks every set of boxes (to check the focus by)

  void Snap();  // straight to its place behind the target
  // Swings round the horse by `degrees` (to its right, the track's outer side) over `seconds` of
  // real time, closing in and looking at the horse itself; it stays there until the next Snap.
  void Sweep(float degrees, float seconds);

  void OnStarted() override { Snap(); }
  void OnLateFrame() override;

 private:
  void Place(float t, float dt);
  engine::Vec3 KeepClear(engine::Vec3 pivot, engine::Vec3 at, float dt);

  engine::Vec3 heading_{0.0f, 0.0f, 1.0f};  // the eased heading it sits behind
  bool placed_ = false;
  float lift_ = 0.0f;
  float sweepAngle_ = 0.0f;
  float sweepSeconds_ = 0.0f;
  float sweepTime_ = 0.0f;
  std::vector<const models::SolidBoxes*> near_;  // the box sets near this frame's lines, reused
};

}  // namespace scenes
