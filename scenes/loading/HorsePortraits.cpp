/*
 * Photographs the stable's horses off screen and keeps the sprites for the life of the world.
 * HorsePortraits is the cached entry point: it finds or adds the PortraitAlbum system and fills it
 * once through TakeHorsePortraits. That function builds a studio for one horse record at a time,
 * renders it into a target, turns the pixels into a sprite and gives the studio up for
 * destruction.
 */
#include "scenes/loading/HorsePortraits.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/racing/RacerDataSO.h"
#include "scenes/models/Models.h"

namespace scenes {

namespace {
// Far beyond every camera's far clip from any course, so nothing else is in the picture.
const engine::Vec3 kStudio{20000.0f, 0.0f, 20000.0f};

// The pictures live as long as the world that took them.
struct PortraitAlbum : engine::System {
  std::vector<HorsePortrait> portraits;
  bool taken = false;
};
}  // namespace

std::vector<HorsePortrait> TakeHorsePortraits(int width, int height) {
  std::vector<HorsePortrait> out;
  engine::World* world = engine::World::TryCurrent();
  engine::RenderSystem* renderer = engine::RenderSystem::Current();
  const engine::AssetLibrary* library = engine::AssetLibrary::TryCurrent();
  if (!world || !renderer || !library) return out;
  for (Game::RacerDataSO* record : library->All<Game::RacerDataSO>()) {
    // The match is on any part of the record's source path, so moving or renaming horse data
    // decides who gets a picture.
    if (record->sourceFile().find("stable") == std::string::npos) continue;
    const Game::HorseData& horse = record->horseData;
    engine::SceneObject& studio = world->scenes().keepAliveScene().CreateObject("PortraitStudio");
    studio.SetPosition(kStudio);
    engine::SceneObject& model = studio.CreateChild("Horse");
    model.SetLocalEulerAngles({0.0f, 90.0f, 0.0f});  // side on, head to the right of the picture
    models::BuildHorse(model, horse.skin ? horse.skin : std::make_shared<engine::Material>("Coat", engine::Color::White()),
                       horse.hair ? horse.hair : std::make_shared<engine::Material>("Hair", engine::Color::Black()));
    engine::SceneObject& eye = studio.CreateChild("Camera");
    engine::Vec3 at{0.0f, 1.25f, 0.0f};
    engine::Vec3 from{-1.6f, 1.9f, -5.2f};
    eye.SetLocalPosition(from);
    // The studio is moved but not turned, so the local offset from eye to horse is also the world
    // direction.
    eye.SetRotation(engine::LookRotation(at - from));
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.fieldOfView = 38.0f;
    camera.depth = -100;
    auto target = std::make_shared<engine::RenderTarget>(width, height);
    camera.target = target;
    // A render that fails leaves that horse out, so a position in the result need not match the
    // record's position in the library.
    if (renderer->Render(camera, *target)) {
      auto picture = std::make_shared<engine::Texture>(target->ReadPixels());
      out.push_back({horse.name, std::make_shared<engine::Sprite>(horse.name, engine::Color::White(), picture)});
    }
    engine::Destroy(studio);
  }
  return out;
}

const std::vector<HorsePortrait>& HorsePortraits() {
  static const std::vector<HorsePortrait> none;
  engine::World* world = engine::World::TryCurrent();
  engine::RenderSystem* renderer = engine::RenderSystem::Current();
  if (!world || !renderer) return none;
  PortraitAlbum* album = world->GetSystem<PortraitAlbum>();
  if (!album) album = &world->AddSystem<PortraitAlbum>();
  // Drawing them off screen is most of a headless start's work: only for frames someone sees.
  if (!album->taken && (renderer->drawsEveryFrame() || renderer->screenshotPending())) {
    // Set before the pictures are taken, so even an empty result is final and later calls do not
    // try again.
    album->taken = true;
    album->portraits = TakeHorsePortraits(512, 320);
  }
  return album->portraits;
}

}  // namespace scenes
