// The PadockCleanUp scene: the horse waits by the gate of its paddock while the player clears the
// grass of stones, bottles and fallen branches and puts two broken rails back on their posts,
// all against the clock. The bale, the trough, the jump and the barrow are the player's to
// arrange: dragged anywhere in the paddock, they are there again next visit.

#include "scenes/paddock/PaddockScene.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"
#include "game/stable/CareSettingsSO.h"
#include "game/stable/Clean.h"
#include "game/toolkit/TimedEvent.h"
#include "scenes/care/CareFlow.h"
#include "scenes/care/CareStage.h"
#include "scenes/care/Props.h"
#include "scenes/care/TimerLabel.h"
#include "scenes/decor/Movable.h"
#include "scenes/decor/SavedPlaces.h"
#include "scenes/models/Models.h"
#include "scenes/paddock/PaddockPlayer.h"
#include "scenes/paddock/Pickups.h"

namespace scenes {

using engine::Ref;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using namespace care;
using namespace paddock;
using BRIXTOOLS::Gameplay::EventSystem::TimedEvent;

namespace {

constexpr int kChoreLayer = 11;
constexpr Vec2 kPaddock{16.0f, 11.0f};

void AddSetting(SceneObject& env) {
  FenceRing(env, kPaddock);
  for (Vec3 at : {Vec3{-11, 0, 9}, Vec3{-6, 0, 11}, Vec3{2, 0, 12}, Vec3{8, 0, 10}, Vec3{12, 0, 4}, Vec3{-12, 0, 1}})
    models::BuildTree(env, at, 5.5f);
}

SceneObject& Trough(SceneObject& parent, Vec3 at) {
  static engine::MeshPtr mesh = [] {
    auto m = std::make_shared<engine::Mesh>();
    m->name = "Trough";
    m->AddBox(0, {0, 0.35f, 0}, {2.0f, 0.6f, 0.7f});
    m->AddBox(1, {0, 0.62f, 0}, {1.84f, 0.05f, 0.54f});  // the water
    for (float x : {-0.85f, 0.85f}) m->AddBox(0, {x, 0.03f, 0}, {0.16f, 0.06f, 0.8f});  // its feet
    return m;
  }();
  SceneObject& o = parent.CreateChild("Trough");
  o.SetLocalPosition(at);
  AddMesh(o, mesh, {Paint("TroughMetal", {0.55f, 0.58f, 0.62f}), Paint("TroughWater", {0.3f, 0.55f, 0.85f})});
  return o;
}

// A small show jump: two striped wings and a pole between them.
SceneObject& Jump(SceneObject& parent, Vec3 at, float turn) {
  static engine::MeshPtr mesh = [] {
    auto m = std::make_shared<engine::Mesh>();
    m->name = "Jump";
    for (float x : {-1.3f, 1.3f}) {
      m->AddBox(0, {x, 0.6f, 0}, {0.14f, 1.2f, 0.14f});
      m->AddBox(0, {x, 0.04f, 0}, {0.18f, 0.08f, 0.9f});  // the foot
    }
    for (int i = 0; i < 5; ++i)
      m->AddBox(i % 2 ? 1 : 0, {-1.0f + 0.5f * float(i), 0.7f, 0}, {0.5f, 0.12f, 0.12f});  // the pole, striped
    return m;
  }();
  SceneObject& o = parent.CreateChild("Jump");
  o.SetLocalPosition(at);
  o.SetLocalEulerAngles({0, turn, 0});
  AddMesh(o, mesh, {Paint("JumpWhite", {0.95f, 0.95f, 0.93f}), Paint("JumpRed", {0.85f, 0.2f, 0.18f})});
  return o;
}

// The paddock's furniture, where the player last left it. Litter never hides under it: the chores
// lying where a piece stands are moved out beside it when the clean-up starts and whenever the
// player sets a piece down.
void AddFurniture(engine::Scene& scene, SceneObject& env, Pickups& pickups, CareFlow& flow) {
  const Vec2 lo{-kPaddock.x * 0.5f + 0.9f, -kPaddock.y * 0.5f + 0.8f}, hi = -lo;
  struct Piece {
    SceneObject* object;
    Vec3 size;
    const char* id;
  };
  const Piece pieces[] = {
      {&Bale(env, {6.5f, 0, 4.0f}, 30.0f), {1.6f, 0.9f, 1.0f}, "paddock.bale"},
      {&Trough(env, {-5.0f, 0, 3.6f}), {2.0f, 0.7f, 0.8f}, "paddock.trough"},
      {&Jump(env, {-4.0f, 0, -0.9f}, 10.0f), {2.8f, 1.2f, 0.9f}, "paddock.jump"},
      {&Barrow(env, {6.3f, 0, -0.8f}, 180.0f), {1.2f, 1.1f, 2.4f}, "paddock.barrow"},
  };
  Ref<Pickups> litter(&pickups);
  const Vec2 litterMin = lo - Vec2{0.4f}, litterMax = hi + Vec2{0.4f};
  for (const Piece& p : pieces) {
    decor::Movable& movable = decor::MakeMovable(*p.object, p.size, lo, hi);
    decor::KeepPlace(*p.object, p.id);
    Ref<SceneObject> piece(p.object);
    float reach = 0.5f * std::max(p.size.x, p.size.z) + 0.45f;
    auto clear = [litter, piece, reach, litterMin, litterMax] {
      if (litter && piece) litter->ClearFrom(piece->position(), reach, litterMin, litterMax);
    };
    movable.onPlaced.Add(litter, clear);
    flow.onBegin.Add(litter, clear);
  }
  decor::AddPlacesSaver(scene);
}

// A chore's collider: a box round it on the chores' layer, a little generous for the finger.
SceneObject& Chore(SceneObject& o, Vec3 size) {
  o.SetLayer(kChoreLayer);
  auto& box = o.AddComponent<engine::BoxCollider>();
  box.size = size;
  box.center = {0, size.y * 0.5f, 0};
  return o;
}

}  // namespace

void BuildPaddockScene(engine::Scene& scene) {
  Game::CareSettingsSO* settings = FindCareSettings("PadockCleanUp");
  if (!settings) return;
  CareStage stage = BuildCareStage<TreatTutorial1, newimgpaddockcont>(scene, SceneType::PadockCleanUp, *settings,
                                                                     {1.0f, 0, 4.0f}, 200.0f);
  stage.camera->groundColor = {0.42f, 0.63f, 0.28f, 1.0f};
  Aim(*stage.camera, {0.0f, 11.0f, -11.5f}, {0.0f, 0.0f, 0.6f});
  AddSetting(*stage.scenery);

  CareFlow& flow = *stage.flow;
  Ref<CareFlow> flowRef(&flow);
  SceneObject& yard = *stage.miniGame;
  auto& count = yard.AddComponent<Game::Clean>();
  auto& pickups = yard.AddComponent<Pickups>();
  pickups.layerMask = engine::LayerMask::Of(kChoreLayer);
  pickups.count = count;
  SceneObject& basket = Bucket(yard, "Basket", {-6.5f, 0, -4.0f});
  basket.SetLocalScale({1.6f, 1.2f, 1.6f});
  pickups.basket = basket;

  // Litter, laid out by hand so it is spread over the whole paddock.
  const Vec3 stones[] = {{-4.5f, 0, -2.0f}, {1.5f, 0, -3.5f}, {5.0f, 0, 1.5f}, {-1.0f, 0, 3.8f}, {3.2f, 0, -1.0f}};
  const Vec3 bottles[] = {{-2.5f, 0, 0.5f}, {6.0f, 0, -3.0f}, {0.5f, 0, 1.2f}};
  const Vec3 branches[] = {{-6.0f, 0, 0.0f}, {2.5f, 0, 3.5f}, {-3.0f, 0, -4.0f}};
  int n = 0;
  for (Vec3 at : stones)
    pickups.chores.push_back({Chore(Stone(yard, fmt::format("Stone{}", ++n), at, 1.4f, 40.0f * float(n)), {0.9f, 0.6f, 0.9f})});
  for (Vec3 at : bottles)
    pickups.chores.push_back({Chore(Bottle(yard, fmt::format("Bottle{}", ++n), at, 70.0f * float(n)), {0.7f, 0.4f, 0.9f})});
  for (Vec3 at : branches)
    pickups.chores.push_back({Chore(Branch(yard, fmt::format("Branch{}", ++n), at, 55.0f * float(n)), {0.8f, 0.4f, 1.5f})});
  // Two rails fallen off the near fence; a click puts each back.
  for (float x : {-2.0f, 3.0f}) {
    Vec3 up{x, 0.75f, -kPaddock.y * 0.5f};
    SceneObject& rail = Box(yard, "BrokenRail", {x + 0.3f, 0.1f, -kPaddock.y * 0.5f + 0.7f}, {2.3f, 0.14f, 0.1f},
                            models::SceneryMaterial("Fence"));
    rail.SetEulerAngles({0, 25.0f, 8.0f});
    Chore(rail, {2.4f, 0.6f, 0.8f});
    pickups.chores.push_back({rail, true, up, {0, 0, 0}});
  }
  count.requiredValue = int(pickups.chores.size());

  // The clock: real seconds, shown at the top right.
  auto& timer = yard.AddComponent<TimedEvent>();
  timer.targetTime = settings->Value("timeLimit", 45.0f);
  flow.onBegin.Add(Ref<TimedEvent>(&timer), [t = Ref<TimedEvent>(&timer)] { t->StartTimer(); });
  timer.onTimerFinished.Add(flowRef, [flowRef] { flowRef->Fail("Time's up!"); });
  stage.screens.timer->sceneObject().SetActive(true);
  auto& timerLabel = yard.AddComponent<TimerLabel>();
  timerLabel.timer = timer;
  timerLabel.label = *stage.screens.timer;

  ShowProgressOf(stage, count, "chores done");
  count.onValueIncremented.Add(flowRef, [flowRef] { flowRef->PlaySound("Click", 0.6f); });
  count.onValueAchieved.Add(flowRef, [flowRef, t = Ref<TimedEvent>(&timer)] {
    if (t) t->Pause();
    flowRef->Win();
  });

  AddFurniture(scene, *stage.scenery, pickups, flow);

  if (auto* player = AddCarePlayer<PaddockPlayer>(stage, "PaddockPlayer")) player->pickups = pickups;
}

}  // namespace scenes
