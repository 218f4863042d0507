/*
 * Returns the one Toolkit object in the keep-alive scene, building it with its save system, music
 * and settings children when it is not there yet. The whole tree is made and configured inside one
 * world batch, and later calls only look it up.
 */
#include "scenes/settings/Toolkit.h"

#include "engine/app/Application.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/core/BrixMusicPlayer.h"
#include "game/core/BrixSaveSystem.h"
#include "game/core/BrixSettings.h"
#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/core/IgnoreAudioListenerPause.h"
#include "game/core/Lowest_Quality_At_Start.h"

namespace scenes {

engine::SceneObject& EnsureToolkit() {
  engine::World& world = engine::World::Current();
  // The root's name is the only thing that marks it as built. It must match the name given to
  // CreateObject below, or each call would build another set, with a second music player.
  if (engine::SceneObject* found = world.scenes().keepAliveScene().FindRoot("Toolkit")) return *found;

  // Paired with EndBatch at the bottom, so a return added in between would leave the batch open.
  world.BeginBatch();
  engine::SceneObject& root = world.scenes().keepAliveScene().CreateObject("Toolkit");

  // The save-file manager first: with the shipped game data it leaves the log on.
  engine::SceneObject& data = root.CreateChild("GameDataManager");
  auto& manager = data.AddComponent<BRIXTOOLS::Core::GameDataManager>();
  // Without a current asset library, gameData keeps its default.
  if (engine::AssetLibrary* lib = engine::AssetLibrary::TryCurrent())
    manager.gameData = lib->Find<BRIXTOOLS::DataManagement::SaveSystem::GameData>("GameData");
  data.CreateChild("SaveSystem").AddComponent<BRIXTOOLS::DataManagement::SaveSystem::BrixSaveSystem>().saveFilePath = "gallop.sav";

  // The music plays on through the pause panel, which pauses every other sound.
  engine::SceneObject& music = root.CreateChild("Music");
  auto& source = music.AddComponent<engine::AudioSource>();
  music.AddComponent<BRIXTOOLS::Utils::IgnoreAudioListenerPause>();
  auto& player = music.AddComponent<BRIXTOOLS::Audio::BrixMusicPlayer>();
  player.musicAudioSource = source;
  player.SetProperties(0.45f, true, true, engine::AudioClip::Builtin("Theme"));

  // The stored settings, applied before the first frame is drawn.
  root.CreateChild("Settings").AddComponent<BRIXTOOLS::DataManagement::BrixSettings>();
  // With no current application this child is left out, as on a normal start.
  if (engine::Application* app = engine::Application::Current(); app && app->options().lowEnd)
    root.CreateChild("LowestQuality").AddComponent<Lowest_Quality_At_Start>();
  world.EndBatch();
  return root;
}

}  // namespace scenes
