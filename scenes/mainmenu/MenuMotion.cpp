/*
 * Gives the menu's screens their entry motions: it looks up the Card, Sheet and Body children by
 * name and hands them to SlideIn or GrowIn, skipping a root or child that is absent.
 */
#include "scenes/mainmenu/MenuMotion.h"

#include "engine/scene/SceneObject.h"
#include "game/racing/ChampionshipStarter.h"
#include "scenes/mainmenu/Hub.h"
#include "scenes/mainmenu/LevelScreen.h"
#include "scenes/mainmenu/StableScreen.h"
#include "scenes/ui/PanelMotion.h"

namespace scenes {

namespace {

// A null parent gives null, so lookups can be chained: without NotFit, the Card inside it is null
// too and gets no motion.
engine::SceneObject* Child(engine::SceneObject* parent, const char* name) {
  return parent ? parent->FindChild(name) : nullptr;
}

}  // namespace

void AnimateMenuScreens(const HubParts& hub, const ModeParts& modes, const LevelScreenParts& levels,
                        const StableScreenParts& stable) {
  if (hub.root) ui::SlideIn(*hub.root, {-1, 0});
  if (engine::SceneObject* card = Child(modes.root, "Card")) ui::GrowIn(*card);
  if (engine::SceneObject* sheet = Child(levels.root, "Sheet")) ui::SlideIn(*sheet, {0, -1});
  if (levels.starter) {
    engine::SceneObject* body = Child(&levels.starter->sceneObject(), "Body");
    if (engine::SceneObject* card = Child(body, "Card")) ui::GrowIn(*card);
    if (engine::SceneObject* note = Child(Child(body, "NotFit"), "Card")) ui::GrowIn(*note);
  }
  if (engine::SceneObject* card = Child(stable.root, "Card")) ui::SlideIn(*card, {-1, 0});
}

}  // namespace scenes
