/*
 * Sets four props on the yard floor, makes them draggable within a rectangle and has their places
 * kept under fixed ids. The flower pot and saddle stand are modelled here from boxes and
 * cylinders, while the bucket and bale come from the care props. AddStableDecorations lists them
 * in one table, loops over it for the dragging and the saving, then adds the hint and the saver.
 */
#include "scenes/mainmenu/StableDecor.h"

#include <cmath>
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "scenes/care/Props.h"
#include "scenes/decor/Movable.h"
#include "scenes/decor/SavedPlaces.h"
#include "scenes/models/Models.h"
#include "scenes/ui/Layout.h"

namespace scenes {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using care::AddMesh;
using care::Paint;

namespace {

SceneObject& Piece(SceneObject& parent, const char* name, Vec3 at, float turn) {
  SceneObject& o = parent.CreateChild(name);
  o.SetLocalPosition(at);
  o.SetLocalEulerAngles({0, turn, 0});
  return o;
}

SceneObject& FlowerPot(SceneObject& parent, Vec3 at) {
  // Built on the first call and shared by later ones. The first number given to AddCylinder and
  // AddBox is the material slot.
  static engine::MeshPtr mesh = [] {
    auto m = std::make_shared<engine::Mesh>();
    m->name = "FlowerPot";
    m->AddCylinder(0, {0, 0, 0}, 0.5f, 0.22f, 0.3f, 10);     // the pot
    m->AddCylinder(1, {0, 0.5f, 0}, 0.04f, 0.27f, 0.27f, 10);  // the soil
    for (int i = 0; i < 5; ++i) {
      // 1.2566 is a fifth of a full turn in radians, so the five stems stand 72 degrees apart on a
      // circle of radius 0.13.
      float a = 1.2566f * float(i);
      Vec3 stem{0.13f * std::cos(a), 0.75f, 0.13f * std::sin(a)};
      m->AddBox(2, stem, {0.04f, 0.5f, 0.04f});
      // The slot is 3 or 4 by turns: stems 0, 2 and 4 get pink blooms, 1 and 3 yellow ones.
      m->AddBox(3 + i % 2, stem + Vec3{0, 0.28f, 0}, {0.16f, 0.12f, 0.16f});  // the blooms
    }
    return m;
  }();
  SceneObject& o = Piece(parent, "FlowerPot", at, 0.0f);
  // The order of this list must match the mesh's slots: 0 pot, 1 soil, 2 stems, 3 and 4 blooms.
  AddMesh(o, mesh, {Paint("Terracotta", {0.78f, 0.38f, 0.22f}), Paint("Soil", {0.3f, 0.2f, 0.12f}),
                    Paint("Stem", {0.25f, 0.6f, 0.25f}), Paint("BloomPink", {0.95f, 0.45f, 0.65f}),
                    Paint("BloomYellow", {1.0f, 0.85f, 0.25f})});
  return o;
}

SceneObject& SaddleStand(SceneObject& parent, Vec3 at, float turn) {
  static engine::MeshPtr mesh = [] {
    auto m = std::make_shared<engine::Mesh>();
    m->name = "SaddleStand";
    for (float x : {-0.35f, 0.35f}) m->AddBox(0, {x, 0.4f, 0}, {0.08f, 0.8f, 0.5f});  // the trestle
    m->AddBox(0, {0, 0.82f, 0}, {0.9f, 0.08f, 0.12f});
    m->AddBox(1, {0, 0.95f, 0}, {0.8f, 0.2f, 0.5f});    // the saddle
    m->AddBox(1, {0.34f, 1.08f, 0}, {0.12f, 0.14f, 0.36f});  // its pommel
    for (float z : {-0.27f, 0.27f}) m->AddBox(2, {0, 0.7f, z}, {0.12f, 0.4f, 0.03f});  // the flaps
    return m;
  }();
  SceneObject& o = Piece(parent, "SaddleStand", at, turn);
  AddMesh(o, mesh, {models::SceneryMaterial("Wood"), Paint("SaddleLeather", {0.45f, 0.25f, 0.12f}),
                    Paint("SaddleFlap", {0.3f, 0.16f, 0.08f})});
  return o;
}

}  // namespace

void AddStableDecorations(engine::Scene& scene, SceneObject& env, SceneObject& stableScreen) {
  // The yard floor in front of the barn, clear of the rails at each side; they start behind the
  // horse on the right, where the stable screen shows them beside it.
  const Vec2 lo{-5.2f, -2.6f}, hi{5.2f, 5.0f};
  struct Decoration {
    SceneObject* object;
    Vec3 size;
    const char* id;
  };
  const Decoration decorations[] = {
      {&FlowerPot(env, {4.0f, 0, 3.4f}), {0.6f, 1.1f, 0.6f}, "stable.flowerpot"},
      {&care::Bucket(env, "WaterBucket", {1.9f, 0, 0.7f}), {1.0f, 0.6f, 1.0f}, "stable.bucket"},
      {&care::Bale(env, {3.9f, 0, 1.2f}, -20.0f), {1.6f, 0.9f, 1.0f}, "stable.bale"},
      {&SaddleStand(env, {2.8f, 0, 4.4f}, 75.0f), {1.0f, 1.2f, 0.6f}, "stable.saddle"},
  };
  // The starting places lie inside the bounds, with x from 1.9 to 4.0 and z from 0.7 to 4.4; keep
  // that when moving one. The id names the kept place, so it must differ between pieces and stay
  // the same between releases.
  for (const Decoration& d : decorations) {
    decor::MakeMovable(*d.object, d.size, lo, hi);
    decor::KeepPlace(*d.object, d.id);
  }
  engine::Text& hint = ui::Label(stableScreen, "DecorHint", "Drag the pot, bucket, bale and saddle to arrange your yard",
                                 {1, 0}, {1, 0}, {-24, 20}, {660, 30}, 20, engine::TextAlign::MiddleRight,
                                 ui::colors::kGold);
  // Let the pointer through, so a drag can start on a piece behind the text.
  hint.raycastTarget = false;
  decor::AddPlacesSaver(scene);
}

}  // namespace scenes
