#pragma once
// Scene changes for buttons, through the toolkit's scene loader.

#include "engine/scene/Component.h"

namespace BRIXTOOLS::Utils::MiniComponents::LevelManagement {

class SceneLoader : public engine::Component {
 public:
  void RestartScene();                  // the active scene again
  void LoadScene(int sceneBuildIndex);
  void LoadNextScene();                 // the active scene's build index + 1
};

}  // namespace BRIXTOOLS::Utils::MiniComponents::LevelManagement
