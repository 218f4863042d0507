#pragma once
// Low-poly props of the care scenes, built like the other procedural models: buckets, a scoop,
// litter, bedding, a barrow, straw, foam, a spray and the walls of a stall. Each is a scene
// object with a mesh renderer; colliders, where a scene points at them, are the builder's.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
class MeshRenderer;
class SceneObject;
}  // namespace engine

namespace scenes::care {

// A white disc with a soft rim, for round dials and markers on the screen.
engine::SpritePtr DiscSprite();
engine::MaterialPtr Paint(const std::string& name, engine::Color color);  // one material per name
engine::MeshRenderer& AddMesh(engine::SceneObject& o, engine::MeshPtr mesh, std::vector<engine::MaterialPtr> slots);

engine::SceneObject& Bucket(engine::SceneObject& parent, const std::string& name, engine::Vec3 at);
engine::SceneObject& BucketFill(engine::SceneObject& bucket, engine::Color color);  // scale its y to fill
engine::SceneObject& Scoop(engine::SceneObject& parent);
engine::SceneObject& Stream(engine::SceneObject& parent, float length, engine::Color color);
engine::SceneObject& Ring(engine::SceneObject& parent, const std::string& name, float radius, engine::Color color);
engine::SceneObject& Blob(engine::SceneObject& parent, const std::string& name, float radius, engine::Color color);
engine::SceneObject& Stone(engine::SceneObject& parent, const std::string& name, engine::Vec3 at, float size, float turn);
engine::SceneObject& Bottle(engine::SceneObject& parent, const std::string& name, engine::Vec3 at, float turn);
engine::SceneObject& Branch(engine::SceneObject& parent, const std::string& name, engine::Vec3 at, float turn);
engine::SceneObject& Heap(engine::SceneObject& parent, const std::string& name, engine::Vec3 at, float radius,
                          engine::Color color);
engine::SceneObject& Barrow(engine::SceneObject& parent, engine::Vec3 at, float turn);
engine::SceneObject& Bale(engine::SceneObject& parent, engine::Vec3 at, float turn);
engine::SceneObject& Box(engine::SceneObject& parent, const std::string& name, engine::Vec3 at, engine::Vec3 size,
                         const engine::MaterialPtr& material);
// A ring of post-and-rail fence round a rectangle on the ground.
engine::SceneObject& FenceRing(engine::SceneObject& parent, engine::Vec2 size);

}  // namespace scenes::care
