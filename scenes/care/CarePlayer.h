#pragma once
// The scripted player of a care scene (--autoplay): it uses the scene as a person does, through
// the input layer only. It presses Start on the start panel, leaves the mini-game to the scene's
// own script (Play), looks at the finish panel for a moment and presses its Menu button. When the
// run began in this scene, the run ends once the menu is up.

#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Camera;
}  // namespace engine

namespace scenes::care {

class CareFlow;

class CarePlayer : public engine::Component {
 public:
  engine::Ref<CareFlow> flow;
  engine::Ref<engine::Camera> camera;
  float lookSeconds = 1.5f;  // real seconds it looks at a panel before pressing on

  void OnFrame() override;

 protected:
  virtual void Play() = 0;                // one frame of the mini-game
  virtual bool FinishUp() { return true; }  // on the finish panel, before Menu; true when done

  void TapKey(engine::Key key);            // down now, up on the next frame
  void HoldKey(engine::Key key, bool down);
  void Click(const engine::Button& button);  // pointer down on it now, up on the next frame
  void ClickAt(engine::Vec2 screen);       // pointer down there now, up on the next frame
  bool ClickWorld(engine::Vec3 world);     // false when it is not on the screen
  void PointAt(engine::Vec2 screen);
  bool PointAtWorld(engine::Vec3 world);   // false when it is behind the camera or off screen
  void HoldPointer(bool down);
  bool busy() const { return !ups_.empty() || clickUp_; }  // a tap or click still to let go
  float waited() const { return waited_; }

 private:
  void EndRunWhenInMenu();

  std::vector<engine::Key> ups_;
  bool clickUp_ = false;
  engine::Vec2 clickAt_{0.0f};
  float waited_ = 0.0f;
  bool leaving_ = false;
};

}  // namespace scenes::care
