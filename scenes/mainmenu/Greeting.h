#pragma once
// The stable keeper's welcome: on a new player's first visit to the menu (the main tutorial not
// yet done) the keeper and the player talk for a few typed-out lines before the tutorial's first
// step. Seen through or skipped, it is remembered in the store and not shown again.

namespace engine {
class SceneObject;
}
class TutorialManager;

namespace scenes {

namespace ui {
class DialogueBox;
}

inline constexpr const char* kGreetingSeenKey = "dialogueSeen.Greeting";  // plain entry, 1 once seen

// Null when the content has no "Greeting" dialogue.
ui::DialogueBox* BuildGreeting(engine::SceneObject& canvas, const TutorialManager& tutorial);

}  // namespace scenes
