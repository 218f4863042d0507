#pragma once
// A headless run on the game's own content with the main menu open: the fixture of the menu's
// greeting, credits and sound tests.

#include "support/ContentWorld.h"

namespace testing_support {

class MenuWorld : public ContentWorld {
 protected:
  void OpenMenu() { Open(SceneType::MainMenu); }
};

}  // namespace testing_support
