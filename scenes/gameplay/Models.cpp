/*
 * Puts the procedural models on the scene's objects and gives them the hooks that colour them
 * later. The horse and rider functions build a model in grey, then add one MaterialChanger per
 * paintable part and pass it to the caller or the horse. The course function translates a course
 * asset into the layout the scenery builder takes, then moves the start stalls to their place
 * behind the line.
 */
#include "scenes/gameplay/Models.h"

#include <cmath>

#include "engine/assets/AssetLibrary.h"
#include "engine/scene/SceneObject.h"
#include "game/racing/CourseSO.h"
#include "game/racing/Horse.h"
#include "game/stable/Customization.h"
#include "game/stable/MaterialChanger.h"
#include "scenes/models/Models.h"

namespace scenes {

using BRIXTOOLS::Utils::MaterialChanger;

namespace {

// Until a record paints them, models wear a plain grey.
engine::MaterialPtr Unpainted() {
  // A function static, so all callers share one material; a change to it would show on each model
  // still wearing it.
  static engine::MaterialPtr m = std::make_shared<engine::Material>("Unpainted", engine::Color{0.6f, 0.6f, 0.6f});
  return m;
}

// Adds a named child under the owner to carry the changer. It paints material slot 0 unless the
// caller sets other indexes, as the saddle cloth does.
MaterialChanger& Painter(engine::SceneObject& owner, const std::string& name,
                         const std::vector<engine::MeshRenderer*>& renderers) {
  auto& changer = owner.CreateChild(name).AddComponent<MaterialChanger>();
  for (engine::MeshRenderer* r : renderers) changer.renderers.emplace_back(r);
  changer.indexes = {0};
  return changer;
}

}  // namespace

engine::SceneObject& AddHorseModel(engine::SceneObject& horse, ChangerRef& skin, ChangerRef& hair) {
  models::HorseParts parts = models::BuildHorse(horse, Unpainted(), Unpainted());
  skin = Painter(horse, "CoatSkin", parts.skin);
  hair = Painter(horse, "ManeHair", parts.hair);
  return *parts.saddle;
}

// Stores the two changers on the horse itself instead of handing them back, and adds the shop look
// on top.
engine::SceneObject& AddDressedHorseModel(Game::Horse& horse) {
  engine::SceneObject& o = horse.sceneObject();
  models::HorseParts parts = models::BuildHorse(o, Unpainted(), Unpainted());
  horse.skinMaterialChanger = Painter(o, "CoatSkin", parts.skin);
  horse.hairMaterialChanger = Painter(o, "ManeHair", parts.hair);
  auto& look = o.CreateChild("ShopLook").AddComponent<Game::CustomLook>();
  look.horse = horse;
  MaterialChanger& cloth = Painter(o, "SaddleCloth", {parts.body});
  // The cloth is slot 3 of the body's materials, so this index and the one read for ownCloth below
  // must change together.
  cloth.indexes = {3};
  look.cloth = cloth;
  look.ownCloth = parts.body->material(3);
  look.wearSlot = parts.wearSlot;
  // Without an asset library the collections stay unset and the horse keeps the look it was built
  // with.
  if (auto* library = engine::AssetLibrary::TryCurrent()) {
    look.colors = library->Find<Game::MaterialsCollection>("SilksColours");
    look.wheels = library->Find<Game::ObjectsCollection>("Wearables");
  }
  return *parts.saddle;
}

void AddRiderModel(engine::SceneObject& rider, ChangerRef& skin, ChangerRef& hair) {
  models::RiderParts parts = models::BuildRider(rider, Unpainted(), Unpainted());
  skin = Painter(rider, "SilksSkin", parts.skin);
  hair = Painter(rider, "CapHair", parts.hair);
}

engine::SceneObject* AddCourseModel(engine::SceneObject& scenery, const Game::CourseSO& course) {
  models::CourseLayout layout;
  layout.straight = course.straightLength;
  layout.radius = course.turnRadius;
  layout.width = course.trackWidth;
  layout.stalls = course.stalls;
  if (!course.stadium) {
    // The layout counts from the first piece's beginning; the course from its start line.
    const Game::CourseSO* c = &course;
    // Turns a fraction of the lap into a distance from the start line. With a lap of 400 and the
    // line at 50, t = 0.25 is 100 along the layout and 50 on the course; t = 0 gives -50. The
    // callbacks hold a pointer to the course, which must outlive their use.
    layout.path = [c](float t, float offset) { return c->PointAt(t * c->lapLength() - c->startLine, offset); };
    layout.pathLength = course.lapLength();
    layout.halfExtent = course.HalfExtent();
    layout.distanceFromTrack = [c](engine::Vec3 p) { return std::abs(c->Project(p).y); };
  }
  layout.checkpoints.clear();
  // Checkpoints go the other way, from course distance to lap fraction: with the same numbers, one
  // at 100 becomes (100 + 50) / 400 = 0.375. A depth of 2 puts the finish at 149 / 400 = 0.3725.
  float lap = course.lapLength();
  // The layout counts from the home straight's beginning; the course from its start line.
  for (float at : course.checkpoints) layout.checkpoints.push_back(course.Wrap(at + course.startLine) / lap);
  // The race ends on the last checkpoint's near face.
  if (!course.checkpoints.empty())
    layout.finish = course.Wrap(course.checkpoints.back() - course.checkpointDepth * 0.5f + course.startLine) / lap;
  engine::SceneObject& built = models::BuildCourse(scenery, layout);
  if (engine::SceneObject* stalls = built.FindChild("StartStalls")) {
    // Negative means behind the start line: with stallsBehind at 3 the model stands at -2.4,
    // turned to the track's heading there.
    float at = -course.stallsBehind + 0.6f;  // the horses stand inside, heads at the gates
    stalls->SetPosition(course.PointAt(at));
    stalls->SetRotation(engine::LookRotation(course.HeadingAt(at)));
  }
  // Null when the built course has no stalls, so callers have to check.
  return built.FindChild("StartStalls");
}

}  // namespace scenes
