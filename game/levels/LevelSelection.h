#pragma once
// The toolkit's level list: can make one button per level of its list from a button template,
// and loads the level scene when an unlocked level's button is clicked.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"

namespace engine {
class SceneObject;
}

namespace BRIXTOOLS::LevelManagement {

class LevelData;
class LevelsData;

class LevelSelection : public engine::Component {
 public:
  bool autoGenerate = false;
  engine::Ref<engine::SceneObject> content;  // receives the generated buttons
  engine::Template levelUITemplate;          // its root carries a LevelUI
  engine::Ref<LevelsData> levelsData;

  void OnCreated() override { Initialize(); }
  void Initialize();
  virtual void AutoGenerateLevelSelectionButtons();
  // Loads build index 1. The clicked level does not become current here: the toolkit leaves
  // that to whoever set the list up.
  virtual void LevelUIClicked(LevelData* data);
};

}  // namespace BRIXTOOLS::LevelManagement
