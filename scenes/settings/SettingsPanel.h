#pragma once
// The settings screen, built once into a canvas and opened from the main menu or the race's
// pause panel: graphics level, shadows, steering, sound, music and the race speed. Save stores
// and applies the choices and closes; Back (or Esc) closes and drops them.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}
namespace BRIXTOOLS::DataManagement {
class BrixSettings;
}

namespace scenes {

class SettingsScreen : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> panel;
  engine::Ref<BRIXTOOLS::DataManagement::BrixSettings> settings;
  engine::Ref<engine::SceneObject> raceSpeedOptions;  // one child per speed, the chosen one shown

  void Open();  // shows what is stored
  void Close();
  void SaveAndClose();
  bool isOpen() const;
  void ChangeRaceSpeed(int step);  // cycles; stored with Save
  int raceSpeed() const { return raceSpeed_; }

  void OnFrame() override;  // Esc closes it, as Back does, and nothing else takes that press

 private:
  void ShowRaceSpeed();
  int raceSpeed_ = 0;
};

// Builds the (hidden) panel on its own canvas beside the scene's canvas object; returns its screen.
SettingsScreen& BuildSettingsPanel(engine::SceneObject& canvas);

}  // namespace scenes
