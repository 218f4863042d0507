#pragma once
// Procedural low-poly models of the game: horses, riders, the race course and the stable floor.
// Each builder makes a tree of scene objects with mesh renderers whose material slots are named
// below, so the look painters can be pointed at them.
//
// Horse (facing +z, hooves at y = 0, about 2.4 m long):
//   "BodySkin" renderers: the body (with neck and head) and the four legs; slot 0 coat,
//   slot 1 hooves and eyes, slot 2 muzzle and socks; the body alone has slot 3, the saddle cloth.
//   "Mane_Hair" renderers: the mane and the tail; slot 0 hair.
// Rider: "RiderSkin" (slot 0 silks, slot 1 face, slot 2 boots) and "RiderHair" (slot 0 cap).

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace scenes::models {

struct HorseParts {
  engine::SceneObject* root = nullptr;
  std::vector<engine::MeshRenderer*> skin;  // body then legs
  std::vector<engine::MeshRenderer*> hair;  // mane then tail
  engine::SceneObject* saddle = nullptr;    // where a rider sits
  engine::MeshRenderer* body = nullptr;     // slot 3 of its materials is the saddle cloth
  engine::SceneObject* wearSlot = nullptr;  // where a worn blanket or ornament goes
};

// The wearable models ("Blanket", "Rosette", "Plume"), handed to `add` by name.
void RegisterWearables(
    const std::function<void(const std::string&, std::function<void(engine::SceneObject&)>)>& add);

// The horse's gallop: legs, head and tail follow the animation parameters of an Animator on the
// horse ("Forward" 0 still .. 1 walk .. 4.5 gallop, "AnimSpeed", "Sprint"); without them it reads
// the locomotion controller on the same object, if any.
class HorseGait : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> legs[4];  // front left, front right, hind left, hind right
  engine::Ref<engine::SceneObject> head;
  engine::Ref<engine::SceneObject> tail;
  engine::Ref<engine::SceneObject> body;
  float phase = 0.0f;  // 0..1 through one stride

  void OnLateFrame() override;

 private:
  engine::Ref<engine::Animator> animator_;  // the horse's, once found
};

HorseParts BuildHorse(engine::SceneObject& parent, const engine::MaterialPtr& coat,
                      const engine::MaterialPtr& hair);

struct RiderParts {
  engine::SceneObject* root = nullptr;
  std::vector<engine::MeshRenderer*> skin;
  std::vector<engine::MeshRenderer*> hair;
};
RiderParts BuildRider(engine::SceneObject& parent, const engine::MaterialPtr& silks,
                      const engine::MaterialPtr& cap);

// A course: by default an oval of two straights along z joined by half circles, centred on the
// origin; any other closed track gives its centre line as `path`.
struct CourseLayout {
  float straight = 80.0f;    // length of each straight
  float radius = 34.0f;      // of the track's centre line at the ends
  float width = 14.0f;       // of the track
  int stalls = 8;
  std::vector<float> checkpoints{0.25f, 0.5f, 0.75f};  // arches, as fractions of a lap
  // The finish line, as a fraction of a lap: a chequered line across the track and the winning
  // post by the inner rail, and the arch there wears a chequered banner. Below 0: no finish.
  float finish = -1.0f;

  // A track of another shape: the point at fraction t of the lap, offset outwards; its length,
  // the half size of its bounding box, and the distance of a point from its centre line (trees
  // keep off the track).
  std::function<engine::Vec3(float t, float offset)> path;
  float pathLength = 0.0f;
  engine::Vec2 halfExtent{0.0f};
  std::function<float(engine::Vec3)> distanceFromTrack;

  float length() const;                 // of the centre line
  engine::Vec3 PointAt(float t, float offset = 0.0f) const;  // t 0..1 round the lap; offset outwards
  engine::Vec3 DirectionAt(float t) const;                    // running direction (counter-clockwise seen from above)
};

engine::SceneObject& BuildCourse(engine::SceneObject& parent, const CourseLayout& layout);
engine::SceneObject& BuildStableFloor(engine::SceneObject& parent, engine::Vec2 size);
engine::SceneObject& BuildTree(engine::SceneObject& parent, engine::Vec3 at, float height);
engine::SceneObject& BuildStableYard(engine::SceneObject& parent);  // the main menu's yard; the horse at the origin

// Shared materials of the scenery, made once.
engine::MaterialPtr SceneryMaterial(const std::string& name);  // "Grass", "Dirt", "Fence", "Wood", ...

}  // namespace scenes::models
