#pragma once
// The Credits panel of the main menu: who made the game and with what, and a button that opens
// the game's licence with the computer's own viewer. Opened from the hub's Credits button; Back
// or Esc closes it.

#include <filesystem>

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

namespace scenes {

class MenuFlow;

struct CreditsParts {
  engine::SceneObject* panel = nullptr;
  engine::Button* open = nullptr;      // the hub's Credits button
  engine::Button* licence = nullptr;   // opens the licence file
  engine::Button* back = nullptr;
};

// The licence file beside the game's data folder (the project's LICENSE); empty when there is none.
std::filesystem::path LicenceFile();

CreditsParts BuildCredits(engine::SceneObject& canvas, engine::SceneObject& hub, MenuFlow& flow);

}  // namespace scenes
