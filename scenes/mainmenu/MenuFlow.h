#pragma once
// The main menu's screens and what moves between them: the hub, the mode choice, the level list
// and the stable. One screen is open at a time; Esc (or Back) returns to the hub. While the stable
// is open the camera closes in on the horse and the horse turns slowly, so the player sees it
// from every side. A short note (a purchase refused, an advert's reward) shows for a moment.

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Camera;
class SceneObject;
class Text;
}  // namespace engine

namespace scenes {

class MenuFlow : public engine::Component {
 public:
  enum class Screen { Hub, Modes, Levels, Stable };

  engine::Ref<engine::SceneObject> hub, modes, levels, stable;
  engine::Ref<engine::SceneObject> horse;  // turned while the stable is open
  engine::Ref<engine::Camera> camera;
  engine::Vec3 hubEye{0.0f}, hubLook{0.0f};        // where the camera stands and looks in the hub
  engine::Vec3 stableEye{0.0f}, stableLook{0.0f};  // and in the stable
  float turnSpeed = 25.0f;                         // degrees per real second
  float hubYaw = 200.0f;                           // the horse's yaw in the hub
  engine::Ref<engine::Text> note;

  Screen screen() const { return screen_; }
  void Show(Screen s);
  void ShowHub() { Show(Screen::Hub); }
  void ShowModes() { Show(Screen::Modes); }
  void ShowLevels() { Show(Screen::Levels); }
  void ShowStable() { Show(Screen::Stable); }
  void Note(const std::string& text, float seconds = 2.5f);

  void OnStarted() override;
  void OnFrame() override;

 private:
  Screen screen_ = Screen::Hub;
  float yaw_ = 0.0f;
};

// Keeps the rewarded-video button usable exactly while a video is ready to play.
class RewardedAvailability : public engine::Component {
 public:
  engine::Ref<engine::Button> button;
  void OnFrame() override;
};

}  // namespace scenes
