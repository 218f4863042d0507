// The MockOut scene: the horse is tied at the back of its stall. First shovel every heap of dirty
// bedding into the barrow (drag a heap onto it), then fork fresh straw from the bale onto each
// bare patch (drag from the bale to the patch). A short pause between the two lets the player
// see the clean floor.

#include "scenes/muckout/MuckOutScene.h"

#include <fmt/format.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"
#include "game/stable/CareSettingsSO.h"
#include "game/stable/Clean.h"
#include "game/toolkit/CustomEventSequence.h"
#include "scenes/care/CareFlow.h"
#include "scenes/care/CareStage.h"
#include "scenes/care/Props.h"
#include "scenes/models/Models.h"
#include "scenes/muckout/MuckOutPlayer.h"
#include "scenes/muckout/Shovel.h"

namespace scenes {

using engine::Color;
using engine::Ref;
using engine::SceneObject;
using engine::Vec3;
using namespace care;
using namespace muckout;
using BRIXTOOLS::Events::CustomEventSequence;

namespace {

// The heaps and the bale share this layer, and the shovel's mask holds it alone, so a press is
// tested against what can be picked up.
constexpr int kBeddingLayer = 12;
const Color kDirty{0.36f, 0.27f, 0.16f, 1.0f};
const Color kFresh{0.9f, 0.8f, 0.42f, 1.0f};

void AddStall(SceneObject& env) {
  models::BuildStableFloor(env, {9.0f, 7.5f}).SetLocalPosition({0, 0, 0.8f});
  Box(env, "BackWall", {0, 1.6f, 4.6f}, {9.0f, 3.2f, 0.2f}, models::SceneryMaterial("WoodLight"));
  // Both side walls run from z -2.95 to 4.55 (0.8 give or take 3.75), so they reach just into the
  // back wall, whose front face is at z 4.5.
  Box(env, "SideWall", {-4.5f, 1.0f, 0.8f}, {0.2f, 2.0f, 7.5f}, models::SceneryMaterial("Wood"));
  Box(env, "SideWall", {4.5f, 1.0f, 0.8f}, {0.2f, 2.0f, 7.5f}, models::SceneryMaterial("Wood"));
  Box(env, "Manger", {-2.6f, 0.9f, 4.2f}, {1.6f, 0.5f, 0.6f}, models::SceneryMaterial("Wood"));
}

// Makes an object pickable. The collider is raised by half its height so that it stands on the
// object's origin: radius 0.55 and height 0.5 give a box 1.1 wide from y 0 to 0.5.
void Layer(SceneObject& o, float radius, float height) {
  o.SetLayer(kBeddingLayer);
  auto& box = o.AddComponent<engine::BoxCollider>();
  box.size = {2.0f * radius, height, 2.0f * radius};
  box.center = {0, height * 0.5f, 0};
}

}  // namespace

void BuildMuckOutScene(engine::Scene& scene) {
  Game::CareSettingsSO* settings = FindCareSettings("MockOut");
  // Without its settings the scene is left unbuilt.
  if (!settings) return;
  CareStage stage = BuildCareStage<CleaningTutorialenable, newimgmockoutcont>(scene, SceneType::MockOut, *settings,
                                                                             {0.6f, 0, 3.5f}, 90.0f);
  stage.camera->drawSky = false;
  stage.camera->backgroundColor = {0.22f, 0.16f, 0.11f, 1.0f};
  Aim(*stage.camera, {0.0f, 7.2f, -5.2f}, {0.0f, 0.0f, 1.2f});
  AddStall(*stage.scenery);

  CareFlow& flow = *stage.flow;
  Ref<CareFlow> flowRef(&flow);
  SceneObject& stall = *stage.miniGame;
  auto& shovel = stall.AddComponent<Shovel>();
  shovel.layerMask = engine::LayerMask::Of(kBeddingLayer);
  auto& dirty = stall.AddComponent<Game::Clean>();
  auto& fresh = stall.AddComponent<Game::Clean>();
  shovel.dirtyCount = dirty;
  shovel.freshCount = fresh;

  const Vec3 spots[] = {{-2.6f, 0, 1.6f}, {-1.0f, 0, 0.2f}, {0.6f, 0, 1.8f}, {2.2f, 0, 0.4f}, {-2.2f, 0, -0.9f},
                        {1.4f, 0, -1.0f}, {-0.2f, 0, 2.6f}, {2.8f, 0, 2.2f}};
  // Keeps the count between one heap and the number of spots, so spots[i] stays in range: a
  // setting of 12 gives 8 heaps, and 0 still gives 1.
  int heaps = std::clamp(settings->Count("heaps", 6), 1, int(std::size(spots)));
  for (int i = 0; i < heaps; ++i) {
    // The bare patch lies under its heap from the start and shows once the heap is carried off.
    // The same spot goes into barePatches as a target for the straw.
    Box(stall, "BarePatch", spots[i] + Vec3{0, 0.03f, 0}, {1.1f, 0.02f, 1.1f}, Paint("BareFloor", {0.3f, 0.24f, 0.18f}));
    SceneObject& heap = Heap(stall, fmt::format("DirtyHeap{}", i + 1), spots[i], 0.55f, kDirty);
    Layer(heap, 0.55f, 0.5f);
    // The shovel compares the struck collider's object with this list, so the object listed must
    // be the one that carries the collider.
    shovel.dirtyHeaps.emplace_back(&heap);
    shovel.barePatches.push_back(spots[i]);
  }
  // Each heap leaves one patch, so both counters need the same number. The shovel raises one per
  // heap tipped into the barrow and the other per patch strewn.
  dirty.requiredValue = heaps;
  fresh.requiredValue = heaps;

  SceneObject& barrow = Barrow(stall, {3.4f, 0, -1.6f}, -20.0f);
  shovel.barrow = barrow;
  SceneObject& load = Heap(barrow, "BarrowLoad", {0, 0.95f, 0}, 0.5f, kDirty);
  // The load starts almost flat and the shovel raises its y scale by 0.15 for each heap, up to 1:
  // six heaps take it from 0.1 to 1.0.
  load.SetLocalScale({1.0f, 0.1f, 1.4f});
  shovel.barrowLoad = load;
  SceneObject& bale = Bale(stall, {-3.4f, 0, -1.5f}, 15.0f);
  Layer(bale, 0.8f, 0.9f);
  shovel.bale = bale;
  shovel.forkful = {"Forkful", [](SceneObject& o) { Heap(o, "Forkful", {0, 0, 0}, 0.35f, kFresh); }};
  shovel.spread = {"FreshStraw", [](SceneObject& o) { Heap(o, "FreshStraw", {0, 0, 0}, 0.6f, kFresh).SetLocalScale({1, 0.35f, 1}); }};

  // The two phases, chained by a short sequence: a cheer, a pause to look, then the straw.
  auto& between = stall.AddComponent<CustomEventSequence>();
  Ref<Shovel> shovelRef(&shovel);
  engine::Text* instructions = stage.screens.instructions;
  between.AddStep("Cheer", 0.0f, [flowRef] {
    flowRef->PlaySound("Chime");
    flowRef->ShowToast("All the dirty bedding is out! Now the fresh straw.", 2.0f);
  });
  // The phase changes only here. Until then the shovel is still in the dirty phase with no heaps
  // left, so a press on the bale picks up nothing and the scripted player waits.
  between.AddStep("Fresh straw", 1.2f, [stage, shovelRef, instructions, f = Ref<Game::Clean>(&fresh)]() mutable {
    shovelRef->phase = Shovel::Phase::Fresh;
    if (instructions) instructions->SetText("Drag fresh straw from the bale onto each bare patch.");
    if (f) ShowProgressOf(stage, *f, "patches of fresh straw");
  });
  ShowProgressOf(stage, dirty, "heaps in the barrow");
  dirty.onValueIncremented.Add(flowRef, [flowRef] { flowRef->PlaySound("Click", 0.6f); });
  // The last heap starts the sequence above, which opens the straw phase; the last patch strewn
  // wins the game through the flow.
  dirty.onValueAchieved.Add(Ref<CustomEventSequence>(&between), [s = Ref<CustomEventSequence>(&between)] { s->Play(); });
  fresh.onValueIncremented.Add(flowRef, [flowRef] { flowRef->PlaySound("Click", 0.6f); });
  fresh.onValueAchieved.Add(&flow, &CareFlow::Win);

  // The scripted player may not be added, hence the null test; it needs the shovel to know what to
  // drag.
  if (auto* player = AddCarePlayer<MuckOutPlayer>(stage, "MuckOutPlayer")) player->shovel = shovel;
}

}  // namespace scenes
