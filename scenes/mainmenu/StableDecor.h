#pragma once
// The yard's decorations: a flower pot, a water bucket, a bale and a saddle on its stand, which
// the player drags about the yard floor. They keep their places between visits and runs, and a
// line on the stable screen says so.

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace scenes {

// Builds them into the yard's scenery and the hint into the stable screen; call after both.
void AddStableDecorations(engine::Scene& scene, engine::SceneObject& env, engine::SceneObject& stableScreen);

}  // namespace scenes
