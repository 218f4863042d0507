#pragma once
// The settings screen, built once into a canvas and opened from the main menu or the race's
// pause panel: graphics level, shadows, steering, sound and music. Save stores and applies the
// choices and closes; Back (or Esc) closes and drops them.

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

  void Open();  // shows what is stored
  void Close();
  void SaveAndClose();
  bool isOpen() const;

  void OnFrame() override;  // Esc closes it, as Back does
};

// Builds the (hidden) panel on its own canvas beside the scene's canvas object; returns its screen.
SettingsScreen& BuildSettingsPanel(engine::SceneObject& canvas);

}  // namespace scenes
