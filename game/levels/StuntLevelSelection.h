#pragma once
// The level list of the menus and its buttons. The list owns a level list asset and refreshes its
// buttons; a button shows its level's lock and up to as many stars as the level's best result,
// and starts the level at once or after the championship starter's cost check. Starting a level
// makes it the asset's current level and raises the loading screen for the race scene.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/SceneType.h"
#include "game/toolkit/BrixUIElement.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine
namespace BRIXTOOLS::LevelManagement {
class LevelData;
class LevelsData;
}  // namespace BRIXTOOLS::LevelManagement

class StuntLevelUI;

class StuntLevelSelection : public engine::Component {
 public:
  SceneType championship = SceneType::Gameplay;
  engine::Ref<BRIXTOOLS::LevelManagement::LevelsData> levelsData;
  int currentLevelIndex = 0;
  std::vector<engine::Ref<StuntLevelUI>> levelsUI;

  void LoadLevelData();
  void LoadUIData();
  void SetCurrentLevelIndex(int index);

  void OnCreated() override;
  void OnEnabled() override;
};

class StuntLevelUI : public BRIXTOOLS::UI::BrixUIElement {
 public:
  int levelDataIndex = 0;
  engine::Ref<BRIXTOOLS::LevelManagement::LevelData> levelData;
  engine::Ref<engine::SceneObject> lockedStatusObj;  // optional
  std::vector<engine::Ref<engine::SceneObject>> stars;
  engine::Ref<StuntLevelSelection> stuntLevelSelection;
  bool useChampionshipStarter = false;
  // What the button shows of its level, when the button has them.
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Image> iconImage;

  void SetLevelData(BRIXTOOLS::LevelManagement::LevelData* data);
  void UpdateUI();
  void OnLevelClicked();
  void LoadLevel();

  void Initialize() override;
  void OnEnabled() override { UpdateUI(); }
};
