/*
 * Shows one menu screen at a time and eases the horse and the camera to suit it. Show records the
 * screen and flips the four root objects; OnFrame then reads screen_ and does the movement bit by
 * bit, in unscaled time. RewardedAvailability stands apart and polls the advert manager for its
 * button.
 */
#include "scenes/mainmenu/MenuFlow.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/ads/AdManager.h"
#include "game/core/QuietInstance.h"

namespace scenes {

namespace {
void SetActive(const engine::Ref<engine::SceneObject>& o, bool on) {
  if (engine::SceneObject* p = o.get()) p->SetActive(on);
}
}  // namespace

void MenuFlow::OnStarted() {
  // Start at the final pose, or the menu would open with the horse turning from yaw 0 and the
  // camera gliding in.
  yaw_ = hubYaw;
  Show(Screen::Hub);
  if (camera) {
    camera->sceneObject().SetPosition(hubEye);
    camera->sceneObject().SetRotation(engine::LookRotation(hubLook - hubEye));
  }
}

void MenuFlow::Show(Screen s) {
  screen_ = s;
  SetActive(hub, s == Screen::Hub);
  SetActive(modes, s == Screen::Modes);
  SetActive(levels, s == Screen::Levels);
  SetActive(stable, s == Screen::Stable);
}

void MenuFlow::Note(const std::string& text, float seconds) {
  if (!note) return;
  note->SetText(text);
  InvokeLater("HideNote", seconds, [this] {
    if (note) note->SetText("");
  });
}

void MenuFlow::OnFrame() {
  float dt = engine::Time::unscaledDeltaTime();
  bool inStable = screen_ == Screen::Stable;
  // Turn the horse in the stable; in the hub, bring it back to face the player.
  if (inStable) yaw_ = std::fmod(yaw_ + turnSpeed * dt, 360.0f);
  else {
    // remainder gives the shorter way round, between -180 and 180: from yaw 10 to 200 the
    // difference is 190, so the gap is -170 and the horse turns back through 0.
    float gap = std::remainder(hubYaw - yaw_, 360.0f);
    yaw_ += gap * std::min(1.0f, 3.0f * dt);
  }
  if (engine::SceneObject* h = horse.get()) h->SetLocalEulerAngles({0.0f, yaw_, 0.0f});
  if (engine::Camera* c = camera.get()) {
    engine::SceneObject& o = c->sceneObject();
    engine::Vec3 eye = inStable ? stableEye : hubEye, look = inStable ? stableLook : hubLook;
    // The cap makes a frame longer than a quarter of a second land on the target instead of
    // overshooting it.
    float k = std::min(1.0f, 4.0f * dt);
    engine::Vec3 at = o.position() + (eye - o.position()) * k;
    o.SetPosition(at);
    engine::Vec3 forward = o.forward() + (glm::normalize(look - at) - o.forward()) * k;
    // Opposite directions can cancel out in the blend, and a near-zero vector has no direction to
    // normalise.
    if (glm::length(forward) > 1e-4f) o.SetRotation(engine::LookRotation(glm::normalize(forward)));
  }
}

void RewardedAvailability::OnFrame() {
  engine::Button* b = button.get();
  if (!b) return;
  auto* ads = Game::QuietInstance<Game::Ads::AdManager>();
  b->interactable = ads && ads->IsRewardedAdAvailable() && !ads->isDisplayingFullScreenAd();
}

}  // namespace scenes
