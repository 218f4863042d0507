/*
 * Enabling clears the panels before picking one, so the last choice does not stay up beside the
 * new one. A direct call to SetActiveRandomUIPanel skips that clearing.
 */
#include "game/toolkit/utilities/RandonUIPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"

void RandonUIPanel::OnEnabled() {
  for (auto& p : RandomUIPanels)
    if (p) p->SetActive(false);
  SetActiveRandomUIPanel();
}

void RandonUIPanel::SetActiveRandomUIPanel() {
  if (RandomUIPanels.empty()) {
    if (!reportedEmpty_) engine::Log::Warning("RandonUIPanel on '{}' has no panels to show", sceneObject().name());
    reportedEmpty_ = true;
    return;
  }
  randomValue = engine::Random::CosmeticRange(0, int(RandomUIPanels.size()));
  // An empty entry can be picked; randomValue still records it and no panel is switched on.
  if (engine::SceneObject* p = RandomUIPanels[std::size_t(randomValue)].get()) p->SetActive(true);
}
