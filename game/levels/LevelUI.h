#pragma once
// A toolkit level button or panel: shows one level's name, icon, description and lock, and when
// clicked on an unlocked level tells the scene's level selection.

#include "engine/scene/Ref.h"
#include "game/toolkit/BrixUIElement.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace BRIXTOOLS::LevelManagement {

class LevelData;

class LevelUI : public BRIXTOOLS::UI::BrixUIElement {
 public:
  engine::Ref<engine::Text> levelName;
  engine::Ref<engine::Image> levelIcon;         // optional
  engine::Ref<engine::Text> levelDescription;   // optional
  engine::Ref<engine::SceneObject> lockedStatus;  // optional; shown while the level is locked
  engine::Ref<LevelData> levelData;

  virtual void SetLevelUIData(LevelData* data);
  virtual void UpdateLevelUI();
  virtual void OnLevelUIClicked();
};

}  // namespace BRIXTOOLS::LevelManagement
