#include "scenes/mainmenu/Greeting.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/core/Log.h"
#include "game/dialogue/DialogueTreeSO.h"
#include "game/tutorial/TutorialManager.h"
#include "scenes/ui/DialogueView.h"

namespace scenes {

ui::DialogueBox* BuildGreeting(engine::SceneObject& canvas, const TutorialManager& tutorial) {
  auto* tree = engine::AssetLibrary::Current().Find<BRIXTOOLS::DialogueSystem::DialogueTreeSO>("Greeting");
  if (!tree) {
    engine::Log::Warning("MainMenu: no Greeting dialogue in the content; the keeper says nothing");
    return nullptr;
  }
  ui::DialogueBox& box = ui::BuildDialogueView(canvas, *tree, kGreetingSeenKey);
  box.showOnStart = true;
  box.lastLineLabel = "Let's go!";
  // A player who has finished the tutorial is no newcomer. Asked at the start, once the tutorial
  // manager has read its flags.
  box.wanted = [] { return !TutorialManager::MainTutorialFinished(); };
  // The tutorial's step waits until the keeper has had his say.
  for (const PanelInfo& step : tutorial.panelinfo)
    if (step.Panel) box.hideWhileOpen.push_back(step.Panel);
  return &box;
}

}  // namespace scenes
