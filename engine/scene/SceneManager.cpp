/*
 * Keeps the registered scene definitions and owns the scenes built from them. Load and Unload
 * queue a request that the next Update runs; background loads also advance in Update and end in
 * the same Build that LoadNow calls directly. A loaded scene is removed by UnloadNow, which tells
 * the listeners, has World tear the scene down and then frees it. Scenes from CreateScene join the
 * same loaded list with build index -1 and no definition.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <charconv>
#include <chrono>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
// Frames a background load takes to reach 0.9, so progress can be seen to move.
constexpr int kBackgroundFrames = 4;
}  // namespace

SceneManager::SceneManager(World& world) : world_(world) {}
SceneManager::~SceneManager() = default;

void SceneManager::Register(SceneDefinition definition) {
  // Registering a build index again replaces its definition. The sort below keeps the list in
  // index order, so of two scenes with the same name BuildIndexOf returns the lower index.
  std::erase_if(definitions_, [&](auto& d) { return d.buildIndex == definition.buildIndex; });
  definitions_.push_back(std::move(definition));
  std::sort(definitions_.begin(), definitions_.end(),
            [](auto& a, auto& b) { return a.buildIndex < b.buildIndex; });
}

const SceneDefinition* SceneManager::Definition(int buildIndex) const {
  for (auto& d : definitions_)
    if (d.buildIndex == buildIndex) return &d;
  return nullptr;
}

std::optional<int> SceneManager::BuildIndexOf(std::string_view nameOrIndex) const {
  for (auto& d : definitions_)
    if (d.name == nameOrIndex) return d.buildIndex;
  int index = 0;
  auto [end, err] = std::from_chars(nameOrIndex.data(), nameOrIndex.data() + nameOrIndex.size(), index);
  // A name match has already won over a number. The number must use up the whole text, so "3" can
  // match index 3 while "3a" gives nullopt.
  if (err == std::errc() && end == nameOrIndex.data() + nameOrIndex.size() && Definition(index))
    return index;
  return std::nullopt;
}

Scene& SceneManager::Build(int buildIndex, LoadMode mode) {
  const SceneDefinition* def = Definition(buildIndex);
  if (mode == LoadMode::Single) {
    // Everything but the keep-alive scene goes, newest first.
    while (!loaded_.empty()) UnloadNow(*loaded_.back());
  }
  // LoadNow logs an unregistered index but still comes here; the result is then an empty scene
  // called "Scene".
  loaded_.push_back(std::make_unique<Scene>(def ? def->name : "Scene", buildIndex));
  SceneObject::TreeChanged();
  Scene& scene = *loaded_.back();
  // A Single load makes its scene active before the builder runs; an additive one does so just
  // when no scene is active.
  if (mode == LoadMode::Single || !active_) active_ = &scene;
  auto started = std::chrono::steady_clock::now();
  {
    struct Batch {  // ends also when a builder throws, so later objects still come up
      World& world;
      explicit Batch(World& w) : world(w) { world.BeginBatch(); }
      ~Batch() { world.EndBatch(); }
    } batch(world_);
    if (def && def->build) def->build(scene);
  }
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  Log::Info("Scene {} built in {:.1f} ms", scene.name(), ms);
  // Listeners run after the batch has ended, with the scene filled and already in the loaded list.
  onSceneLoaded.Invoke(scene);
  return scene;
}

Scene& SceneManager::LoadNow(int buildIndex, LoadMode mode) {
  if (!Definition(buildIndex)) Log::Error("Scene with build index {} is not registered", buildIndex);
  return Build(buildIndex, mode);
}

void SceneManager::Load(int buildIndex, LoadMode mode) {
  if (!Definition(buildIndex)) {
    Log::Error("Scene with build index {} is not registered", buildIndex);
    return;
  }
  requests_.push_back({Request::Load, buildIndex, mode, nullptr});
}

std::shared_ptr<SceneLoad> SceneManager::LoadInBackground(int buildIndex, LoadMode mode) {
  auto load = std::make_shared<SceneLoad>();
  load->buildIndex_ = buildIndex;
  load->mode_ = mode;
  if (!Definition(buildIndex)) {
    Log::Error("Scene with build index {} is not registered", buildIndex);
    // Marked done at once, so a caller waiting on isDone() does not wait forever; scene() stays
    // null and progress 0.
    load->done_ = true;
    return load;
  }
  background_.push_back(load);
  return load;
}

void SceneManager::Unload(Scene& scene) { requests_.push_back({Request::Unload, -1, LoadMode::Single, &scene}); }

Scene& SceneManager::CreateScene(std::string name) {
  loaded_.push_back(std::make_unique<Scene>(std::move(name), -1));
  SceneObject::TreeChanged();
  Scene& s = *loaded_.back();
  if (!active_) active_ = &s;
  return s;
}

void SceneManager::SetActiveScene(Scene& scene) { active_ = &scene; }

std::vector<Scene*> SceneManager::loadedScenes() const {
  std::vector<Scene*> out;
  for (auto& s : loaded_) out.push_back(s.get());
  return out;
}

std::vector<Scene*> SceneManager::SearchOrder() const {
  std::vector<Scene*> out = loadedScenes();
  if (keepAlive_) out.push_back(keepAlive_.get());
  return out;
}

Scene& SceneManager::keepAliveScene() {
  // Made on first use and held outside loaded_, which is why Single loads, FindLoaded and
  // loadedScenes pass it by.
  if (!keepAlive_) {
    keepAlive_ = std::make_unique<Scene>("KeepAlive", -1);
    SceneObject::TreeChanged();
  }
  return *keepAlive_;
}

Scene* SceneManager::FindLoaded(std::string_view name) const {
  for (auto& s : loaded_)
    if (s->name() == name) return s.get();
  return nullptr;
}

void SceneManager::UnloadNow(Scene& scene) {
  auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](auto& s) { return s.get() == &scene; });
  if (it == loaded_.end()) return;
  // Listeners are told first, while the scene still has its objects and isLoaded() is true.
  onSceneUnloaded.Invoke(scene);
  world_.TearDownScene(scene);
  scene.loaded_ = false;
  // Holds the scene past the erase until this method returns, so it is freed after active_ has
  // moved to the oldest scene still loaded.
  auto owned = std::move(*it);
  loaded_.erase(it);
  SceneObject::TreeChanged();
  if (active_ == &scene) active_ = loaded_.empty() ? nullptr : loaded_.front().get();
}

void SceneManager::Update() {
  // Taking the queue first means that a Load or Unload called by a builder or listener below waits
  // for the next Update.
  auto requests = std::move(requests_);
  requests_.clear();
  for (auto& r : requests) {
    if (r.kind == Request::Load) Build(r.buildIndex, r.mode);
    else if (Scene* scene = r.scene.get()) UnloadNow(*scene);
  }
  // Background loads advance one step a frame and wait at 0.9 for activation.
  auto loads = background_;
  for (auto& load : loads) {
    if (load->progress_ < 0.9f) {
      // A quarter of 0.9 is 0.225, so a light scene needs four frames. loadSeconds can only slow
      // this: with 3 seconds and frames of 0.02 s the step is 0.9 * 0.02 / 3 = 0.006, about 150
      // frames.
      float step = 0.9f / kBackgroundFrames;
      const SceneDefinition* def = Definition(load->buildIndex_);
      if (def && def->loadSeconds > 0.0f)
        step = std::min(step, 0.9f * world_.clock().realDeltaTime() / def->loadSeconds);
      load->progress_ = std::min(0.9f, load->progress_ + step);
      // Even with activation allowed, the build comes no earlier than the Update after the one
      // that reached 0.9.
      continue;
    }
    if (!load->allowActivation) continue;
    load->scene_ = Ref<Scene>(Build(load->buildIndex_, load->mode_));
    load->progress_ = 1.0f;
    load->done_ = true;
    std::erase(background_, load);
  }
}

void SceneManager::UnloadAll() {
  while (!loaded_.empty()) UnloadNow(*loaded_.back());
  if (keepAlive_) {
    // The keep-alive scene goes after all the others and without an onSceneUnloaded call.
    world_.TearDownScene(*keepAlive_);
    keepAlive_.reset();
  }
  active_ = nullptr;
}

}  // namespace engine
