#pragma once
// The odd things lying about the stable yard: each visit to the menu finds one of a few
// arrangements (the barrow left out by the rail, buckets, a spare bale), picked
// at random, so the yard looks lived in.

namespace engine {
class SceneObject;
}

namespace scenes {

engine::SceneObject& BuildYardProps(engine::SceneObject& yard);

}  // namespace scenes
