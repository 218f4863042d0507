#include "scenes/ui/PanelMotion.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ScreenRect.h"
#include "game/toolkit/BrixUITransformAnimation.h"
#include "game/toolkit/UIMotionSO.h"

namespace scenes::ui {

using BRIXTOOLS::UI::BrixUITransformAnimation;

const Game::UIMotionSO& Motion() {
  static const Game::UIMotionSO builtIn;
  engine::AssetLibrary* library = engine::AssetLibrary::TryCurrent();
  const Game::UIMotionSO* loaded = library ? library->Find<Game::UIMotionSO>("UIMotion") : nullptr;
  return loaded ? *loaded : builtIn;
}

namespace {

BrixUITransformAnimation& Animation(engine::SceneObject& panel) {
  if (!panel.GetComponent<engine::ScreenRect>()) panel.AddComponent<engine::ScreenRect>();
  auto* a = panel.GetComponent<BrixUITransformAnimation>();
  return a ? *a : panel.AddComponent<BrixUITransformAnimation>();
}

}  // namespace

BrixUITransformAnimation& SlideIn(engine::SceneObject& panel, engine::Vec2 from) {
  BrixUITransformAnimation& a = Animation(panel);
  engine::Vec2 start = from * Motion().slideDistance;
  // The panel rests where it was laid out: it is recorded at the start and travels back.
  panel.GetComponent<engine::ScreenRect>()->anchoredPosition += start;
  a.targetPositionOffset += engine::Vec3(-start, 0.0f);
  a.moveSpeed = Motion().slideSpeed;
  a.Initialize();  // records the start now, also for a panel that was made earlier
  return a;
}

BrixUITransformAnimation& GrowIn(engine::SceneObject& panel) {
  BrixUITransformAnimation& a = Animation(panel);
  float from = Motion().growFrom;
  engine::Vec3 rest = panel.localScale();
  panel.SetLocalScale(rest * from);
  a.targetScaleOffset += rest * (1.0f - from);
  a.scaleSpeed = Motion().growSpeed;
  a.Initialize();
  return a;
}

}  // namespace scenes::ui
