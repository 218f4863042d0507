#include "scenes/gameplay/CourseBuilder.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/packages/paths/WaypointFollower.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "game/racing/AITarget.h"
#include "game/racing/Barrier.h"
#include "game/racing/CheckPoint.h"
#include "game/racing/CourseSO.h"
#include "game/racing/Gameplayenvcontroller.h"
#include "game/racing/LapController.h"
#include "scenes/gameplay/Models.h"

namespace scenes {
namespace {

using engine::SceneObject;
using engine::Vec3;
using Game::CourseSO;

engine::Quat Facing(Vec3 heading) { return engine::LookRotation(heading); }

// A fence is one smooth wall of triangles on the boundary layer: no joints between panels for a
// horse sliding along it to catch on.
void AddFence(SceneObject& parent, const CourseSO& course, float lateral, const std::string& name) {
  SceneObject& fence = parent.CreateChild(name);
  fence.SetLayer(course.boundaryLayer);
  // Short panels on the bends' outer side too: the lap is longer out there.
  int posts = std::max(8, int(course.lapLength() * 1.4f / course.fencePanel));
  std::vector<Vec3> vertices;
  std::vector<int> indices;
  for (int i = 0; i < posts; ++i) {
    Vec3 at = course.PointAt(course.lapLength() * float(i) / float(posts), lateral);
    vertices.push_back(at);
    vertices.push_back(at + Vec3{0.0f, course.fenceHeight, 0.0f});
  }
  for (int i = 0; i < posts; ++i) {
    int a = 2 * i, b = 2 * ((i + 1) % posts);
    for (int k : {a, b, a + 1, a + 1, b, b + 1}) indices.push_back(k);
  }
  fence.AddComponent<engine::MeshCollider>().SetMesh(std::move(vertices), std::move(indices));
}

// The inner fence encloses the infield, which is solid: a box between the straights and an
// upright round post as wide as each bend, so a horse pressed against the rail slides round a
// surface with no joints to catch on.
void AddInfield(SceneObject& parent, const CourseSO& course, float lateral) {
  SceneObject& infield = parent.CreateChild("InnerFence");
  infield.SetLayer(course.boundaryLayer);
  float radius = course.turnRadius + lateral;
  auto& middle = infield.AddComponent<engine::BoxCollider>();
  middle.isStatic = true;
  middle.size = {2.0f * radius, course.fenceHeight, course.straightLength};
  middle.center = {0.0f, course.fenceHeight * 0.5f, 0.0f};
  for (float end : {-1.0f, 1.0f}) {
    SceneObject& bend = infield.CreateChild(end < 0 ? "NearBend" : "FarBend");
    bend.SetLayer(course.boundaryLayer);
    bend.SetPosition({0.0f, 0.0f, end * course.straightLength * 0.5f});
    auto& post = bend.AddComponent<engine::CapsuleCollider>();
    post.isStatic = true;
    post.radius = radius;
    post.height = 2.0f * radius + 4.0f;  // straight sides from 1 below the ground to 3 above
    post.center = {0.0f, 1.0f, 0.0f};
  }
}

}  // namespace

CourseParts BuildCourse(SceneObject& root, const CourseSO& course, const CourseRace& race) {
  CourseParts parts;

  SceneObject& ground = root.CreateChild("Ground");
  engine::Vec2 half = course.HalfExtent();
  float extent = 2.0f * (std::max(half.x, half.y) + course.trackWidth) + 200.0f;
  ground.AddComponent<engine::MeshCollider>().SetQuad({extent, extent});

  // The drawn fences stand just outside the track's edges. A stadium's infield is one solid
  // block; any other shape gets a wall like the outer one.
  if (course.stadium)
    AddInfield(root, course, course.innerOffset() - 0.4f);
  else
    AddFence(root, course, course.innerOffset() - 0.4f, "InnerFence");
  AddFence(root, course, course.outerOffset() + 0.4f, "OuterFence");

  // Checkpoints: trigger walls across the track, in running order.
  auto& laps = root.AddComponent<Game::LapController>();
  laps._laps = race.laps;
  laps.lastStretch = course.lastStretch;
  laps.minMaxSpeed = race.pace;
  laps.minMaxPosition = race.position;
  for (std::size_t i = 0; i < course.checkpoints.size(); ++i) {
    float at = course.checkpoints[i];
    SceneObject& cp = root.CreateChild(fmt::format("CheckPoint{}", i));
    cp.SetLayer(engine::Layers::kIgnoreRaycast);  // stalls and probes look straight through
    cp.SetPosition(course.PointAt(at));
    cp.SetRotation(Facing(course.HeadingAt(at)));
    auto& box = cp.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.isStatic = true;
    box.size = {course.trackWidth + 2.0f, 4.0f, course.checkpointDepth};
    box.center = {0.0f, 2.0f, 0.0f};
    laps._checkPoints.emplace_back(&cp.AddComponent<Game::CheckPoint>());
  }
  parts.lapController = &laps;

  // Starting stalls: one row across the track behind the start line, stall 1 on the rail.
  SceneObject& stallRow = root.CreateChild("Stalls");
  for (int i = 0; i < course.stalls; ++i) {
    SceneObject& stall = stallRow.CreateChild(fmt::format("Stall{}", i + 1));
    stall.SetPosition(course.PointAt(-course.stallsBehind, course.StallLateral(i)) + Vec3{0.0f, 1.0f, 0.0f});
    stall.SetRotation(Facing(course.HeadingAt(-course.stallsBehind)));
    parts.stalls.push_back(&stall.AddComponent<Game::Barrier>());
  }

  // Target points ride a carrier round the centre line, kept just ahead of the field.
  SceneObject& carrier = root.CreateChild("TargetCarrier");
  carrier.SetPosition(course.PointAt(course.targetLead));
  carrier.SetRotation(Facing(course.HeadingAt(course.targetLead)));
  auto& follower = carrier.AddComponent<engine::WaypointFollower>();
  int steps = std::max(8, int(course.lapLength() / course.pathStep));
  for (int k = 1; k <= steps; ++k)
    follower.points.push_back(course.PointAt(course.targetLead + course.lapLength() * float(k) / float(steps)));
  follower.speed = course.targetSpeed;
  follower.closedLoop = true;
  auto& targets = carrier.AddComponent<Game::AITarget>();
  targets.mover = follower;
  for (std::size_t i = 0; i < course.targetOffsets.size(); ++i) {
    SceneObject& point = carrier.CreateChild(fmt::format("Target{}", i));
    point.SetLocalPosition({course.targetOffsets[i], 0.0f, 0.0f});
    targets.targets.emplace_back(&point);
  }
  laps.targetManager = targets;
  parts.targets = &targets;
  parts.carrier = &follower;

  SceneObject& scenery = root.CreateChild("Scenery");
  parts.gateModel = AddCourseModel(scenery, course);
  scenery.SetActive(false);  // switched on by the environment controller
  root.AddComponent<Game::Gameplayenvcontroller>().env = scenery;
  return parts;
}


float MeasuredRaceLength(const CourseSO& course, int laps) {
  float lap = 0.0f;
  for (std::size_t i = 0; i + 1 < course.checkpoints.size(); ++i)
    lap += engine::Distance(course.PointAt(course.checkpoints[i]), course.PointAt(course.checkpoints[i + 1]));
  return lap * float(laps);
}

}  // namespace scenes
