#pragma once
// The per-animal locomotion controller: turns an input axis into movement over the ground. The
// animal runs at its gait's speed setting (or a custom one), sprints when asked and allowed, keeps
// its feet on the ground with a downward ray and slides along solid colliders of blocking layers.
// Animals given a body keep their bodies apart: one running into another from behind is held back
// to the other's pace, two side by side shoulder each other apart, and no push ever carries an
// animal forward or through a wall. A disabled controller holds the animal still.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/ClearMemo.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Animator;

// One way of moving. Ground speed = positionalSpeed x forwardSpeed (x sprintFactor while sprinting).
struct SpeedSetting {
  float forwardSpeed = 1.0f;     // multiplier on the forward input; races nudge it to vary pace
  float positionalSpeed = 8.0f;  // units per second at forwardSpeed 1
  float turnRate = 120.0f;       // degrees per second at full sideways input
  float animationSpeed = 1.0f;   // playback rate of the gait animation
};

struct Gait {
  std::string name;
  SpeedSetting speed;
};

// The values the gait animation is driven by, refreshed every frame and written to the Animator on
// the animal's object or its children as "Forward", "Turn", "AnimSpeed", "Sprint" and "Grounded".
struct GaitAnimation {
  float forward = 0.0f;  // ground speed over the walk speed: 0 still, 1 walk, higher faster
  float turn = 0.0f;     // -1..1, sideways input actually applied
  float speed = 1.0f;    // playback rate (the setting's animationSpeed)
  bool sprinting = false;
  bool grounded = true;
};

class AnimalController : public Component {
 public:
  std::vector<Gait> gaits = {{"Walk", {1.0f, 2.0f, 90.0f, 1.0f}},
                             {"Trot", {1.0f, 5.0f, 110.0f, 1.0f}},
                             {"Gallop", {1.0f, 9.0f, 120.0f, 1.0f}}};
  int gait = 2;                  // index of the gait used for forward input
  float sprintFactor = 1.5f;     // ground-speed multiplier while sprinting
  float acceleration = 20.0f;    // units per second squared the ground speed eases by
  float scrapeSlowdown = 0.0f;   // share of the pace lost while rubbing along something that blocks
  float bodyRadius = 0.5f;       // radius of the slide probe
  float bodyHeight = 1.0f;       // height of the slide probe above the feet
  float groundProbeHeight = 1.0f;  // the ground ray starts this far above the feet
  float groundProbeLength = 3.0f;  // and looks this far down
  std::uint32_t groundLayers = Physics::kDefaultRaycastLayers;
  std::uint32_t blockingLayers = Physics::kDefaultRaycastLayers;
  // The body other animals keep out of, on the ground: a capsule along the heading, nose to tail
  // `bodyLength` long and `bodyWidth` wide. 0 length: others pass through this one, and it
  // through them.
  float bodyLength = 0.0f;
  float bodyWidth = 0.0f;

  void SetInputAxis(Vec3 axis);  // x turns (-1 left..1 right), z runs forward; clamped to -1..1
  Vec3 inputAxis() const { return input_; }

  void SetSprint(bool on);  // ignored while sprinting is forbidden
  bool isSprinting() const;  // asked for, allowed and the controller running
  void SetSprintAllowed(bool allowed);  // forbidding cuts a running sprint
  bool sprintAllowed() const { return sprintAllowed_; }

  void SetCustomSpeedMode(bool on);  // use the custom speed setting instead of the gait's
  bool customSpeedMode() const { return customMode_; }
  void SetCustomSpeed(const SpeedSetting& speed, bool keepInertia = false);  // also turns custom mode on
  const SpeedSetting& customSpeed() const { return custom_; }

  void SetGait(int index);  // clamped to the gait list
  const SpeedSetting& currentSpeed() const;  // the setting in use now (custom or gait)
  float targetSpeed() const;   // ground speed the controller is heading for, units per second
  float groundSpeed() const { return groundSpeed_; }  // ground speed now, units per second
  bool isGrounded() const { return grounded_; }
  bool isScraping() const { return scraping_; }  // the last move slid along something
  const GaitAnimation& animation() const { return anim_; }

  // The gap between the two bodies on the ground, negative while they overlap; a body of 0 length
  // counts as its centre line's point.
  float Clearance(const AnimalController& other) const;

  int steeringPriority = -1;  // avoidance priority of the control steering it; -1 when steered by hand

  void Step(float dt);  // one movement step; the controller runs it every frame while enabled
  static const std::vector<AnimalController*>& All();  // every running controller
  // The running controllers that stand within `radius` of `at` on the ground plane, in the
  // order of All(), found through a grid of cells once the herd is large. The grid follows every
  // move a controller makes and is made afresh each frame, and whenever a running controller's
  // object was moved some other way (or a parent of it moved or turned).
  static void Near(Vec3 at, float radius, std::vector<AnimalController*>& out);
  // Bodies keeping apart look at every other body instead of the ones near them: the rule the
  // search through the grid must give the very same pushes as (for tests).
  static inline bool lookThroughWholeHerd = false;
  // How far beyond the reach the bodies near a body are looked for: pushes may carry bodies that
  // far, all told, before the list is found again (tests make it thin, so that pushes outrun it
  // all the time).
  static inline float nearMargin = 0.5f;

  void OnEnabled() override;
  void OnFrame() override;
  void OnDisabled() override;

 private:
  Vec3 Slide(Vec3 from, Vec3 move) const;
  Vec3 Depenetrate(Vec3 center) const;
  void KeepApart();
  // Moves this body by `step` along the ground (sliding along walls) as a push from `from`, and
  // the bodies it is pushed into out of its way, `depth` bodies on; true when it is then clear
  // of `from`.
  bool TakePush(Vec3 step, const AnimalController& from, int depth);
  void PushedBy(Vec3 move);  // slides this body by a push from another
  void KeepOnGround();
  void DriveAnimator();

  friend struct NeighbourGrid;
  friend struct NearList;
  int runningIndex_ = -1;  // place in All() when the grid was made

  // The body on the ground (its spine and heading), kept with the pose and size it was worked
  // out from: bodies keeping apart ask for it many times between two moves of a body.
  friend struct GroundBody;
  struct Shape {
    bool known = false;
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float length = 0.0f, width = 0.0f;
    Vec3 tail{0.0f}, nose{0.0f};  // ends of the capsule's core
    Vec3 heading{0.0f, 0.0f, 1.0f};  // unit, along the ground
  };
  mutable Shape shape_;

  Vec3 input_{0.0f};
  bool sprint_ = false;
  bool sprintAllowed_ = true;
  bool customMode_ = false;
  SpeedSetting custom_;
  float groundSpeed_ = 0.0f;
  bool grounded_ = true;
  mutable bool scraping_ = false;
  mutable ClearMemo slideMemo_;  // how far the colliders were at the last slides
  GaitAnimation anim_;
  Ref<Animator> animator_;
};

}  // namespace engine
