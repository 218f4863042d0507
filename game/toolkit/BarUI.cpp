/*
 * Passes a fill amount to the bar's image and toggles its first child; with no image or no child,
 * that step is skipped.
 */
#include "game/toolkit/BarUI.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace BRIXTOOLS::UI {

void BarUI::UpdateBarFill(float fillAmount) {
  onValueChanged.Invoke();
  if (engine::Image* fill = barFill.get()) fill->SetFillAmount(fillAmount);
}

void BarUI::ShowBar(bool active) {
  if (sceneObject().childCount() > 0) sceneObject().child(0).SetActive(active);
}

}  // namespace BRIXTOOLS::UI
