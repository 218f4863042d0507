// The Grooming scene: the horse stands side-on in the wash bay. First the sponge: hold the mouse
// button and rub it over the coat to cover it in foam. Then the shower: hold it over the foam to
// rinse every blob away. A clean horse is worth a photo.

#include "scenes/grooming/GroomingScene.h"

#include <fmt/format.h>

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenRect.h"
#include "game/racing/PlayerHorse.h"
#include "game/stable/CareSettingsSO.h"
#include "game/stable/Shower.h"
#include "game/stable/Snapshot.h"
#include "game/stable/Soap.h"
#include "scenes/care/CareFlow.h"
#include "scenes/care/CareStage.h"
#include "scenes/care/PhotoButton.h"
#include "scenes/care/Props.h"
#include "scenes/grooming/GroomPlayer.h"
#include "scenes/models/Models.h"
#include "scenes/ui/Layout.h"

namespace scenes {

using engine::Color;
using engine::Ref;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using namespace care;
namespace colors = ui::colors;

namespace {

// The tools' mask is made from these two layers: MakeGroomable puts the horse's meshes on the
// first and FoamBlob puts each blob on the second.
constexpr int kHorseLayer = 8;
constexpr int kFoamLayer = 9;

// The camera looks along positive z, so the back wall at z 2.6 closes the view behind the horse.
void AddWashBay(SceneObject& env) {
  Box(env, "Floor", {0, -0.05f, 1.0f}, {9.0f, 0.1f, 7.0f}, Paint("Tiles", {0.62f, 0.64f, 0.66f}));
  Box(env, "BackWall", {0, 1.6f, 2.6f}, {9.0f, 3.2f, 0.2f}, Paint("Whitewash", {0.88f, 0.85f, 0.78f}));
  Box(env, "Beam", {0, 3.1f, 2.4f}, {9.0f, 0.25f, 0.3f}, models::SceneryMaterial("Wood"));
  for (float x : {-4.2f, 4.2f}) Box(env, "Post", {x, 1.6f, 1.0f}, {0.3f, 3.2f, 0.3f}, models::SceneryMaterial("Wood"));
  Box(env, "Drain", {0, 0.005f, 0.2f}, {3.0f, 0.01f, 0.3f}, Paint("Drain", {0.3f, 0.32f, 0.35f}));
  Bucket(env, "WashBucket", {-3.2f, 0, -0.6f});
  Bale(env, {3.3f, 0, 1.6f}, -10.0f);
  SceneObject& hose = Box(env, "HoseReel", {2.9f, 1.2f, 2.45f}, {0.6f, 0.6f, 0.15f}, Paint("Hose", {0.2f, 0.5f, 0.3f}));
  (void)hose;
}

// The coat the tools can touch: the horse's own meshes as colliders on the horse layer.
void MakeGroomable(Game::PlayerHorse& horse) {
  for (auto* r : horse.sceneObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
    // A renderer without a mesh has no shape to touch and would be a null access below.
    if (!r->mesh()) continue;
    SceneObject& o = r->sceneObject();
    o.SetLayer(kHorseLayer);
    // The index lists of all parts are joined into one. They point into the same vertex array, so
    // they need no offset.
    std::vector<int> indices;
    for (const auto& part : r->mesh()->parts)
      for (auto i : part.indices) indices.push_back(int(i));
    o.AddComponent<engine::MeshCollider>().SetMesh(r->mesh()->vertices, std::move(indices));
  }
}

// A recipe rather than an object: the function dresses whatever object it is given as a blob. The
// tag is what GroomPlayer searches for, and the layer is what lets the shower's mask include it.
engine::Template FoamBlob() {
  return {"Foam", [](SceneObject& o) {
            o.SetTag(Game::CleaningTool::kFoamTag);
            o.SetLayer(kFoamLayer);
            o.AddComponent<engine::SphereCollider>().radius = 0.1f;
            Blob(o, "Bubbles", 0.12f, {0.97f, 0.97f, 1.0f});
          }};
}

SceneObject& Spray(SceneObject& parent) {
  SceneObject& spray = parent.CreateChild("Spray");
  for (int i = 0; i < 5; ++i) {
    SceneObject& drop = Blob(spray, "Water", 0.05f, {0.55f, 0.8f, 1.0f});
    // The drops spread evenly from -0.16 to 0.16 in x, with every second one raised by 0.05.
    drop.SetLocalPosition({0.08f * float(i - 2), 0.05f * float(i % 2), 0.0f});
  }
  return spray;
}

engine::ScreenRect& ToolCursor(SceneObject& hud, const std::string& name, Color color, Vec2 size) {
  SceneObject& o = hud.CreateChild(name);
  auto& rect = ui::Place(o, {0, 0}, {0.5f, 0.5f}, {0, 0}, size);
  auto& image = o.AddComponent<engine::Image>(DiscSprite());
  image.color = color;
  // The cursor image must not count as a UI hit, or it could take the pointer from the buttons
  // under it.
  image.raycastTarget = false;
  o.SetActive(false);
  return rect;
}

// Points on the side of the horse facing the camera, for the scripted player's strokes.
std::vector<Vec3> Strokes(const Game::PlayerHorse& horse) {
  // Three heights with eight points each, x running from -0.9 to 0.64 in steps of 0.22, make 24
  // strokes. They are world positions taken from where the horse stands now and do not follow it
  // if it moves.
  std::vector<Vec3> out;
  Vec3 at = horse.sceneObject().position();
  for (float y : {1.2f, 1.45f, 1.65f})
    for (float x = -0.9f; x <= 0.75f; x += 0.22f) out.push_back(at + Vec3{x, y, 0.0f});
  return out;
}

}  // namespace

// Builds the stage first, then the two tools, then the events that link them, and last the photo
// buttons and the scripted player. The game runs through the events: soap.onValueAchieved hands
// over to the shower, and shower.onValueAchieved wins the flow.
void BuildGroomingScene(engine::Scene& scene) {
  Game::CareSettingsSO* settings = FindCareSettings("Grooming");
  // Without grooming settings nothing is built, and the scene is left as it was.
  if (!settings) return;
  CareStage stage = BuildCareStage<CleaningTutorialenable1, newimggroomcont>(scene, SceneType::Grooming, *settings,
                                                                            {0, 0, 0.4f}, 90.0f);
  stage.camera->drawSky = false;
  stage.camera->backgroundColor = {0.32f, 0.24f, 0.18f, 1.0f};
  Aim(*stage.camera, {-0.1f, 1.7f, -3.9f}, {-0.1f, 1.15f, 0.4f});
  AddWashBay(*stage.scenery);
  // Colliders are needed on the coat before the tools can find it through their layer mask.
  MakeGroomable(*stage.horse);

  CareFlow& flow = *stage.flow;
  Ref<CareFlow> flowRef(&flow);
  SceneObject& hud = *stage.screens.hud;
  SceneObject& tools = *stage.miniGame;
  // Both tools get the same mask, so each can meet the coat as well as the foam on it.
  std::uint32_t touchable = engine::LayerMask::Of(kHorseLayer) | engine::LayerMask::Of(kFoamLayer);

  auto& soap = tools.CreateChild("Soap").AddComponent<Game::Soap>();
  soap.requiredValue = settings->Count("foam", 16);
  soap.layerMask = touchable;
  soap.soapParticle = FoamBlob();
  soap.soap = ToolCursor(hud, "SpongeCursor", {1.0f, 0.85f, 0.35f, 0.9f}, {54, 40});

  SceneObject& showerObject = tools.CreateChild("Shower");
  auto& shower = showerObject.AddComponent<Game::Shower>();
  shower.layerMask = touchable;
  shower.shower = ToolCursor(hud, "ShowerCursor", {0.45f, 0.75f, 1.0f, 0.85f}, {48, 48});
  shower.effect = Spray(showerObject);
  shower.effectOffset = {0.0f, 0.2f, -0.25f};
  // If both tools were enabled from the start, foam could be rinsed while it is still being laid.
  shower.SetEnabled(false);  // after the soap

  ShowProgressOf(stage, soap, "foam");
  soap.onValueIncremented.Add(flowRef, [flowRef] { flowRef->PlaySound("Click", 0.25f); });
  engine::Text* instructions = stage.screens.instructions;
  Ref<Game::Soap> soapRef(&soap);
  Ref<Game::Shower> showerRef(&shower);
  // The handover from soap to shower. The soap goes off first, so its count is final when it
  // becomes the shower's target.
  soap.onValueAchieved.Add(soapRef, [stage, soapRef, showerRef, flowRef, instructions]() mutable {
    soapRef->SetEnabled(false);
    // The target is the foam actually counted, not the configured amount: if the soap ended on 17
    // with 16 required, the shower needs 17.
    showerRef->requiredValue = soapRef->currentValue;
    // The count goes back to its start before the shower is enabled, so no earlier progress counts
    // towards the new target.
    showerRef->ResetCurrentValue();
    showerRef->SetEnabled(true);
    // The progress display was tied to the soap, so it has to be pointed at the shower for the
    // second half.
    ShowProgressOf(stage, *showerRef, "rinsed");
    if (instructions) instructions->SetText("Now the shower: hold the button over the foam to rinse it all away.");
    flowRef->ShowToast("All soapy! Now rinse it off.", 2.0f);
    flowRef->PlaySound("Chime");
  });
  shower.onValueIncremented.Add(flowRef, [flowRef] { flowRef->PlaySound("Click", 0.2f); });
  // Reaching the rinse target is what wins the game. The listener after this one only changes the
  // instructions.
  shower.onValueAchieved.Add(&flow, &CareFlow::Win);
  shower.onValueAchieved.Add(showerRef, [instructions] {
    if (instructions) instructions->SetText("All clean! Take a photo of your shiny horse.");
  });
  // Only the soap is enabled when the flow begins; the shower has to wait for the soap's handover.
  flow.onBegin.Add(soapRef, [soapRef] { soapRef->SetEnabled(true); });

  // The photo: on the heads-up display and on the finish panel, and the P key.
  PhotoKit photo = AddPhotoKit(scene, *stage.screens.canvas, *stage.camera, flow);
  engine::Button& hudPhoto = ui::MakeButton(hud, "PhotoButton", "Photo (P)", {0, 0}, {0, 0}, {200, 16}, {150, 48},
                                            colors::kAction, 20);
  // Both photo buttons are bound to the one kit, so they share its snapshot.
  BindPhotoButton(hudPhoto, photo);
  engine::Button& finishPhoto = ui::MakeButton(*stage.screens.finishExtras, "PhotoButton", "Take a photo (P)",
                                               {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {260, 52}, colors::kAction, 22);
  BindPhotoButton(finishPhoto, photo);

  // AddCarePlayer can return null, and the scene then has no scripted player to fill in.
  if (auto* player = AddCarePlayer<grooming::GroomPlayer>(stage, "GroomPlayer")) {
    player->soap = soap;
    player->shower = shower;
    player->snapshot = *photo.snapshot;
    // The scripted player gets the button on the finish panel, not the one on the heads-up
    // display, because it clicks it in FinishUp. The snapshot it watches belongs to the same kit,
    // so it can tell when that photo is done.
    player->photoButton = finishPhoto;
    player->strokes = Strokes(*stage.horse);
  }
}

}  // namespace scenes
