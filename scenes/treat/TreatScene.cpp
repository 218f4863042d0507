// The Treat scene: the horse stands in its stall with a few sore spots, marked red: a scrape on
// the shoulder, a scratch on the flank, a knock on a knee and a hock, a stone in a front hoof.
// Hold the pointer on a spot to clean and dress it; let go and it waits for you. Every spot
// bandaged and the horse feels better.

#include "scenes/treat/TreatScene.h"

#include <fmt/format.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenRect.h"
#include "game/racing/PlayerHorse.h"
#include "game/stable/CareSettingsSO.h"
#include "game/stable/Clean.h"
#include "game/toolkit/TimedEvent.h"
#include "scenes/care/CareFlow.h"
#include "scenes/care/CareStage.h"
#include "scenes/care/Props.h"
#include "scenes/models/Models.h"
#include "scenes/treat/TendSpots.h"
#include "scenes/treat/TreatPlayer.h"
#include "scenes/ui/Layout.h"

namespace scenes {

using engine::Color;
using engine::Ref;
using engine::SceneObject;
using engine::Vec3;
using namespace care;
using namespace treat;
using BRIXTOOLS::Gameplay::EventSystem::TimedEvent;

namespace {

constexpr int kSpotLayer = 10;

// Where the sore spots sit on a horse standing side-on at the origin, facing +x, seen from -z.
const Vec3 kSpots[] = {{0.55f, 1.4f, -0.3f}, {-0.45f, 1.3f, -0.3f}, {0.62f, 0.55f, -0.25f},
                       {-0.62f, 0.6f, -0.25f}, {0.62f, 0.12f, -0.25f}};

void AddStall(SceneObject& env) {
  models::BuildStableFloor(env, {8.0f, 7.0f}).SetLocalPosition({0, 0, 1.0f});
  Box(env, "BackWall", {0, 1.7f, 3.0f}, {8.0f, 3.4f, 0.2f}, models::SceneryMaterial("WoodLight"));
  Box(env, "SideWall", {-4.0f, 1.7f, 1.0f}, {0.2f, 3.4f, 4.0f}, models::SceneryMaterial("Wood"));
  Box(env, "SideWall", {4.0f, 1.7f, 1.0f}, {0.2f, 3.4f, 4.0f}, models::SceneryMaterial("Wood"));
  Box(env, "Beam", {0, 3.3f, 2.8f}, {8.0f, 0.25f, 0.3f}, models::SceneryMaterial("Wood"));
  Box(env, "FirstAidBox", {3.1f, 1.5f, 2.85f}, {0.7f, 0.5f, 0.12f}, Paint("FirstAid", {0.9f, 0.9f, 0.88f}));
  Box(env, "Cross", {3.1f, 1.5f, 2.78f}, {0.36f, 0.1f, 0.02f}, Paint("Cross", {0.85f, 0.15f, 0.15f}));
  Box(env, "Cross", {3.1f, 1.5f, 2.78f}, {0.1f, 0.36f, 0.02f}, Paint("Cross", {0.85f, 0.15f, 0.15f}));
  Bale(env, {-2.9f, 0, 2.0f}, 80.0f);
}

}  // namespace

void BuildTreatScene(engine::Scene& scene) {
  Game::CareSettingsSO* settings = FindCareSettings("Treat");
  if (!settings) return;
  CareStage stage = BuildCareStage<TreatTutorial, newimgtreatcont>(scene, SceneType::Treat, *settings, {0, 0, 0.4f}, 90.0f);
  stage.camera->drawSky = false;
  stage.camera->backgroundColor = {0.25f, 0.18f, 0.12f, 1.0f};
  Aim(*stage.camera, {0.0f, 1.5f, -3.9f}, {0.0f, 0.95f, 0.4f});
  AddStall(*stage.scenery);

  CareFlow& flow = *stage.flow;
  Ref<CareFlow> flowRef(&flow);
  SceneObject& tools = *stage.miniGame;
  auto& count = tools.AddComponent<Game::Clean>();
  auto& tending = tools.AddComponent<TendSpots>();
  tending.layerMask = engine::LayerMask::Of(kSpotLayer);
  tending.count = count;
  float hold = settings->Value("holdSeconds", 1.2f);
  int spots = std::clamp(settings->Count("spots", 5), 1, int(std::size(kSpots)));
  count.requiredValue = spots;
  Ref<TendSpots> tendingRef(&tending);
  for (int i = 0; i < spots; ++i) {
    SceneObject& spot = tools.CreateChild(fmt::format("SoreSpot{}", i + 1));
    spot.SetLayer(kSpotLayer);
    spot.SetPosition(stage.horse->sceneObject().position() + kSpots[i]);
    spot.AddComponent<engine::SphereCollider>().radius = 0.16f;
    SceneObject& mark = Blob(spot, "Sore", 0.09f, {0.85f, 0.15f, 0.15f});
    auto& timer = spot.AddComponent<TimedEvent>();
    timer.targetTime = hold;
    timer.onTimerFinished.Add(tendingRef, [tendingRef, i] { tendingRef->Tend(std::size_t(i)); });
    tending.spots.push_back({spot, timer, mark.GetComponent<engine::MeshRenderer>(), false});
  }

  // The hold's ring round the pointer.
  SceneObject& ringObject = stage.screens.hud->CreateChild("HoldRing");
  tending.ring = ui::Place(ringObject, {0, 0}, {0.5f, 0.5f}, {0, 0}, {64, 64});
  auto& ring = ringObject.AddComponent<engine::Image>(DiscSprite());
  ring.color = {0.3f, 0.9f, 0.4f, 0.8f};
  ring.fillMethod = engine::FillMethod::Radial360;
  ring.fillOrigin = 2;
  ring.raycastTarget = false;
  tending.ringFill = ring;
  ringObject.SetActive(false);

  ShowProgressOf(stage, count, "spots tended");
  count.onValueIncremented.Add(flowRef, [flowRef] {
    flowRef->PlaySound("Chime", 0.7f);
    flowRef->ShowToast("All better there!", 1.2f);
  });
  count.onValueAchieved.Add(&flow, &CareFlow::Win);

  if (auto* player = AddCarePlayer<treat::TreatPlayer>(stage, "TreatPlayer")) player->tending = tending;
}

}  // namespace scenes
