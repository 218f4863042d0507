#pragma once
// What every care scene is built on: the long-lived game manager, the player's selected horse
// (its own coat and mane) standing in the scene, the camera, and the screens around the
// mini-game: the start panel with the visit's cost, the heads-up display (title, instructions,
// progress bar and count, stats bar, a way back to the menu), the tutorial cards, the finish panel
// with what was gained, and a toast line. Each scene's builder adds its own setting and tools.

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/core/SceneType.h"
#include "game/tutorial/MinigameTutorialStarter.h"
#include "game/tutorial/VisitMarker.h"

namespace engine {
class Button;
class Camera;
class Scene;
class SceneObject;
class Slider;
class Text;
}  // namespace engine
namespace Game {
class CareSettingsSO;
class Clean;
class PlayerHorse;
}  // namespace Game
class tutorialPanelController;

namespace scenes::care {

class CareFlow;

struct CareScreens {
  engine::SceneObject* canvas = nullptr;
  engine::SceneObject* hud = nullptr;
  engine::Text* instructions = nullptr;
  engine::Slider* progress = nullptr;
  engine::Text* count = nullptr;
  engine::Text* timer = nullptr;  // hidden unless the scene shows one
  engine::SceneObject* finishPanel = nullptr;
  engine::SceneObject* finishExtras = nullptr;  // a row for a scene's own finish buttons
  engine::Button* hudMenu = nullptr;
};

struct CareStage {
  engine::Scene* scene = nullptr;
  Game::CareSettingsSO* settings = nullptr;
  CareFlow* flow = nullptr;
  Game::PlayerHorse* horse = nullptr;
  engine::Camera* camera = nullptr;
  engine::SceneObject* scenery = nullptr;   // the setting; switched on by the visit marker
  engine::SceneObject* miniGame = nullptr;  // the scene's tools go below this; on while playing
  tutorialPanelController* tutorials = nullptr;
  CareScreens screens;
};

// Null (with an error in the log) when the scene's content is missing.
Game::CareSettingsSO* FindCareSettings(const std::string& name);

// The stage: game manager, horse at `horseAt` facing `horseYaw` degrees, camera, screens, flow,
// the tutorial controller with one card per tutorial text, the scene's tutorial starter and its
// visit marker.
template <class Starter, class Marker>
CareStage BuildCareStage(engine::Scene& scene, SceneType type, Game::CareSettingsSO& settings, engine::Vec3 horseAt,
                         float horseYaw);

// The scene's scripted player, on an object of its own named `name`, given the stage's flow and
// camera, when the run plays itself (--autoplay); null when a person plays.
template <class Player>
Player* AddCarePlayer(const CareStage& stage, const std::string& name);

// Points the camera from `from` at `at`.
void Aim(engine::Camera& camera, engine::Vec3 from, engine::Vec3 at);
// The progress bar and its count follow a cleaning count: "7 / 12".
void ShowProgressOf(CareStage& stage, Game::Clean& clean, const std::string& noun);
void ShowProgress(CareStage& stage, int done, int total, const std::string& noun);
// A "+1" rising over the count for a moment: one more done.
void PopOverCount(const CareStage& stage, const std::string& text = "+1");

// ---- implementation detail of BuildCareStage ----
using AddStarter = MinigameTutorialStarter& (*)(engine::SceneObject&);
using AddMarker = VisitMarker& (*)(engine::SceneObject&);
CareStage BuildCareStageWith(engine::Scene& scene, SceneType type, Game::CareSettingsSO& settings,
                             engine::Vec3 horseAt, float horseYaw, AddStarter addStarter, AddMarker addMarker);
// ---- implementation detail of AddCarePlayer: the player's object, null when a person plays ----
engine::SceneObject* CarePlayerHolder(const CareStage& stage, const std::string& name);

template <class Starter, class Marker>
CareStage BuildCareStage(engine::Scene& scene, SceneType type, Game::CareSettingsSO& settings, engine::Vec3 horseAt,
                         float horseYaw) {
  return BuildCareStageWith(
      scene, type, settings, horseAt, horseYaw,
      [](engine::SceneObject& o) -> MinigameTutorialStarter& { return o.AddComponent<Starter>(); },
      [](engine::SceneObject& o) -> VisitMarker& { return o.AddComponent<Marker>(); });
}

template <class Player>
Player* AddCarePlayer(const CareStage& stage, const std::string& name) {
  engine::SceneObject* holder = CarePlayerHolder(stage, name);
  if (!holder) return nullptr;
  auto& player = holder->AddComponent<Player>();
  player.flow = *stage.flow;
  player.camera = *stage.camera;
  return &player;
}

}  // namespace scenes::care
