#pragma once
// How panels arrive: each time one is shown it slides in from one side or grows from a little
// smaller, over real time so a paused game still animates, and snaps back when hidden so the next
// show plays again. The distances and speeds are the content's (assets/ui/motion.json).

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}
namespace BRIXTOOLS::UI {
class BrixUITransformAnimation;
}
namespace Game {
class UIMotionSO;
}

namespace scenes::ui {

const Game::UIMotionSO& Motion();  // the loaded content, or the built-in values without it

// The panel, laid out where it rests, comes in from `from` (a direction: (0, 1) from above).
BRIXTOOLS::UI::BrixUITransformAnimation& SlideIn(engine::SceneObject& panel, engine::Vec2 from);
// The panel grows from the content's starting scale to its own.
BRIXTOOLS::UI::BrixUITransformAnimation& GrowIn(engine::SceneObject& panel);

}  // namespace scenes::ui
