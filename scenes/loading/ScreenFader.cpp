#include "scenes/loading/ScreenFader.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/StuntSceneManager.h"
#include "game/toolkit/Fader.h"
#include "game/toolkit/UIMotionSO.h"
#include "scenes/ui/Layout.h"
#include "scenes/ui/PanelMotion.h"

namespace scenes {

Fader& AddScreenFader(engine::World& world, StuntSceneManager& loader) {
  world.BeginBatch();
  engine::SceneObject& root = world.scenes().keepAliveScene().CreateObject("ScreenFader");
  root.AddComponent<engine::Canvas>().sortOrder = 21000;  // over the loading screens, under the adverts
  auto& black = ui::Fill(root, "Black").AddComponent<engine::Image>();
  black.color = engine::Color::Black();
  auto& group = root.AddComponent<engine::CanvasGroup>();
  group.alpha = 0.0f;
  auto& fader = root.AddComponent<Fader>();
  fader.fadeSpeed = ui::Motion().fadeSpeed;
  // In from black when the loading screen comes up, and again when it gives way to the new scene.
  loader.onLoadingStart.Add(&fader, &Fader::FadeIn);
  loader.onLoadingFinished.Add(&fader, &Fader::FadeIn);
  world.EndBatch();
  return fader;
}

}  // namespace scenes
