#pragma once
// A prop the player may pick up and set down somewhere else: pressed on its collider (on
// `layer`), it follows the pointer over the ground, kept inside its area, lifted a little while
// held; the scroll wheel or Q / E turns it. Let go, it drops back to the ground and onPlaced runs
// (the scene writes the new place to the save file then). A press that lands on the screen's
// buttons and panels is theirs.

#include "engine/core/Math.h"
#include "engine/events/CallbackList.h"
#include "engine/scene/Component.h"

namespace scenes::decor {

class Movable : public engine::Component {
 public:
  int layer = 13;                                // the layer its colliders are on
  engine::Vec2 areaMin{-5.0f}, areaMax{5.0f};    // where it may stand: x and z
  float lift = 0.25f;                            // how high it rides while held
  float turnStep = 15.0f;                        // degrees a notch of the wheel or a key press
  engine::CallbackList<> onPlaced;

  bool held() const { return held_; }
  void PickUp();    // as a press on it does
  void SetDown();   // as letting go does
  void MoveTo(engine::Vec3 ground);  // kept inside the area

  void OnFrame() override;
  void OnDisabled() override;

 private:
  bool held_ = false;
  engine::Vec3 grab_{0.0f};  // from the pointer's ground point to the prop's foot
  float groundY_ = 0.0f;
};

// Puts a box collider round o's props (its size and centre given) on the movables' layer and
// makes it movable over the area.
Movable& MakeMovable(engine::SceneObject& o, engine::Vec3 size, engine::Vec2 areaMin, engine::Vec2 areaMax,
                     int layer = 13);

}  // namespace scenes::decor
