#pragma once
// The player's settings panel: graphics level, shadows, controls type, sound and music. Changes
// on the panel stay in these fields until SaveSettingsData stores and applies them; opening the
// panel again reloads what is stored, so unsaved changes are dropped.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
class Toggle;
}  // namespace engine

namespace BRIXTOOLS::DataManagement {

class BrixSettings : public engine::Component {
 public:
  engine::Ref<engine::Toggle> soundToggle;       // optional
  engine::Ref<engine::Toggle> musicToggle;       // usable only while sound is on
  engine::Ref<engine::Toggle> shadowToggle;      // optional
  engine::Ref<engine::SceneObject> graphicsSettings;  // one child per graphics level
  engine::Ref<engine::SceneObject> controlSettings;   // one child per controls type

  int graphicsLevel = 2;       // 0..2, the quality level
  bool enableShadows = true;
  int controlsType = 0;        // 0..2, the steering scheme of races
  bool enableMusic = true;
  bool enableSound = true;     // the listener's volume is 1 or 0

  void UseShadows(bool active);
  void UseMusic(bool active);
  void UseSound(bool active);
  void SetGraphicsLevel(int level);
  void IncreaseGraphicsLevel(int increment);
  void DecreaseGraphicsLevel(int decrement);
  void SetControlsType(int type);
  void IncreaseControlType(int increment);
  void DecreaseControlType(int decrement);

  void SaveSettingsData();
  void LoadSettingData();
  void SyncData();
  void SyncUI();

  void OnCreated() override;
  void OnEnabled() override;

 private:
  // The values set on the panel before anything was loaded: what a missing entry means, so that
  // reopening drops unsaved changes also before the first save.
  struct Authored {
    int graphicsLevel, controlsType;
    bool enableShadows, enableMusic, enableSound;
  };
  Authored authored_{2, 0, true, true, true};
  bool authoredKept_ = false;
};

}  // namespace BRIXTOOLS::DataManagement
