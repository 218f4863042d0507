#pragma once
// The race levels' template: a level's object tree is its Level component, its course (built
// from the level's layout with its laps and rival pace) and its objectives. Built into the race
// scene by the level manager, it joins the scene's race pieces: the race manager runs on its
// course and ends the level at the finish.

#include "engine/scene/Template.h"

namespace BRIXTOOLS::LevelManagement {
class LevelData;
}

namespace scenes {

engine::Template MakeLevelTemplate(const BRIXTOOLS::LevelManagement::LevelData& level);
void InstallLevelTemplates();  // every level's template is made by MakeLevelTemplate

// The stars a finishing place earns: 3 for a win, 2 for second, 1 for third, none below.
int StarsForPlace(int place);

}  // namespace scenes
