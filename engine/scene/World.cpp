#include "engine/scene/World.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/scene/FaultBarrier.h"

namespace engine {
namespace {
World* gCurrent = nullptr;
std::uint64_t gWorldsMade = 0;
}  // namespace

World::World() : number_(++gWorldsMade) { gCurrent = this; }

World::~World() {
  Shutdown();
  tearingDown_ = true;
  systemIndex_.clear();
  for (auto it = systems_.rbegin(); it != systems_.rend(); ++it) it->reset();
  systems_.clear();
  if (gCurrent == this) gCurrent = nullptr;
}

World& World::Current() {
  if (!gCurrent) {
    std::fprintf(stderr, "fatal: no world is running; start the application (or a TestWorld) first\n");
    std::abort();
  }
  return *gCurrent;
}

World* World::TryCurrent() { return gCurrent; }

SceneObject& World::CreateObject(std::string name) {
  Scene* s = scenes_.activeScene();
  if (!s) s = &scenes_.CreateScene("Untitled");
  return s->CreateObject(std::move(name));
}

SceneObject& World::Instantiate(const Template& t, SceneObject* parent) {
  BeginBatch();
  SceneObject& o = parent ? parent->CreateChild(t.name) : CreateObject(t.name);
  if (t.build) t.build(o);
  EndBatch();
  return o;
}

SceneObject& World::Instantiate(const Template& t, Vec3 position, Quat rotation, SceneObject* parent) {
  BeginBatch();
  SceneObject& o = parent ? parent->CreateChild(t.name) : CreateObject(t.name);
  o.SetPosition(position);
  o.SetRotation(rotation);
  if (t.build) t.build(o);
  EndBatch();
  return o;
}

void World::BeginBatch() { ++batchDepth_; }

void World::EndBatch() {
  if (--batchDepth_ > 0) return;
  // Created and enabled in the order added; a hook may add more, which join the end.
  for (std::size_t i = 0; i < batchQueue_.size(); ++i) {
    Component* c = batchQueue_[i].get();
    if (!c) continue;
    c->queued_ = false;
    BringUp(*c);
  }
  batchQueue_.clear();
}

void World::Register(Component& c) {
  for (unsigned k = 0; k < 3; ++k)
    if (c.hooks_ & (1u << k)) {
      c.hookIndex_[k] = hookLists_[k].size();
      hookLists_[k].push_back(&c);
    }
  ++componentCount_;
}

void World::Unregister(Component& c) {
  ++holes_;
  for (unsigned k = 0; k < 3; ++k) {
    auto& list = hookLists_[k];
    if ((c.hooks_ & (1u << k)) && c.hookIndex_[k] < list.size() && list[c.hookIndex_[k]] == &c)
      list[c.hookIndex_[k]] = nullptr;
  }
  --componentCount_;
}

void World::OnComponentAdded(Component& c) {
  Register(c);
  if (batchDepth_ > 0) {
    c.queued_ = true;
    batchQueue_.emplace_back(&c);
    return;
  }
  BringUp(c);  // on an inactive object: when the object first becomes active
}

void World::BringUp(Component& c) {
  // Nothing comes up on an object on its way out: what a teardown hook attaches never runs and
  // goes with its object.
  auto canRun = [&] { return !c.queued_ && !c.destroying_ && !c.owner_->destroying_ && c.owner_->activeInHierarchy(); };
  if (!canRun()) return;
  if (!c.created_) CreateComponent(c);
  if (c.enabled_ && !c.live_ && canRun()) EnableComponent(c);  // the created hook may switch it off
}

void World::CreateComponent(Component& c) {
  c.created_ = true;
  Guard(c, "OnCreated", [&] { c.OnCreated(); });
}

void World::EnableComponent(Component& c) {
  c.live_ = true;
  if (!c.started_) pendingStart_.emplace_back(&c);
  Guard(c, "OnEnabled", [&] { c.OnEnabled(); });
}

void World::DisableComponent(Component& c) {
  c.live_ = false;
  Guard(c, "OnDisabled", [&] { c.OnDisabled(); });
}

void World::Destroy(SceneObject& o) {
  if (o.destroying_) return;
  MarkDestroying(o);
  o.RefreshActivation();  // disabled at once, children too
  destroyQueue_.push_back(o.id());
}

void World::MarkDestroying(SceneObject& o) {
  o.destroying_ = true;
  SceneObject::TreeChanged();
  // Delayed calls die with the destroy request, not at the flush: one falling due between the
  // two would reach a component on its way out.
  for (auto& c : o.components_) scheduler_.CancelInvoke(c->id(), nullptr);
  for (auto& c : o.children_) MarkDestroying(*c);
}

void World::Destroy(Component& c) {
  if (c.destroying_) return;
  c.destroying_ = true;
  SceneObject::TreeChanged();
  if (c.live_) DisableComponent(c);
  scheduler_.StopAll(c.id());
  scheduler_.CancelInvoke(c.id(), nullptr);
  destroyQueue_.push_back(c.id());
}

void World::FlushDestroyed() {
  // Hooks of what is destroyed may destroy more; keep going until nothing is left.
  while (!destroyQueue_.empty()) {
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (ObjectId id : queue) {
      Object* obj = Object::Resolve(id);
      if (!obj) continue;
      if (auto* o = dynamic_cast<SceneObject*>(obj)) DestroyNow(*o);
      else if (auto* c = dynamic_cast<Component*>(obj)) DestroyComponentNow(*c);
    }
  }
  // Compact the hook lists once removed components are half of what was ever listed.
  if (holes_ > 64 && holes_ > componentCount_) {
    for (unsigned k = 0; k < 3; ++k) {
      std::erase(hookLists_[k], nullptr);
      for (std::size_t i = 0; i < hookLists_[k].size(); ++i) hookLists_[k][i]->hookIndex_[k] = i;
    }
    holes_ = 0;
  }
}

void World::DestroyNow(SceneObject& o) {
  o.destroying_ = true;  // also for children a teardown hook made: they never come up
  SceneObject::TreeChanged();
  // Children before parents, so a parent's hooks still find a whole tree above them.
  while (!o.children_.empty()) DestroyNow(*o.children_.back());
  // By index: a hook may add components, which would move the list under an iterator.
  const std::size_t n = o.components_.size();
  for (std::size_t i = n; i-- > 0;) {
    Component& c = *o.components_[i];
    if (c.live_) DisableComponent(c);
    scheduler_.StopAll(c.id());
    if (c.created_) Guard(c, "OnDestroyed", [&] { c.OnDestroyed(); });
    Unregister(c);
  }
  // The hooks above may have attached components or children; those never ran, so they are
  // dropped, and out of the dispatch list too, before the object frees them.
  for (std::size_t i = n; i < o.components_.size(); ++i) Unregister(*o.components_[i]);
  o.components_.clear();
  SceneObject::TreeChanged();
  while (!o.children_.empty()) DestroyNow(*o.children_.back());
  if (o.parent_) {
    auto& siblings = o.parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == &o; });
    if (it != siblings.end()) siblings.erase(it);  // frees o
  } else if (o.scene_) {
    auto owned = o.scene_->ReleaseRoot(o);
  }
}

void World::DestroyComponentNow(Component& c) {
  SceneObject& o = *c.owner_;
  if (c.live_) DisableComponent(c);
  if (c.created_) Guard(c, "OnDestroyed", [&] { c.OnDestroyed(); });
  Unregister(c);
  auto it = std::find_if(o.components_.begin(), o.components_.end(),
                         [&](auto& p) { return p.get() == &c; });
  if (it != o.components_.end()) o.components_.erase(it);
  SceneObject::TreeChanged();
}

void World::KeepAcrossScenes(SceneObject& object) {
  SceneObject& root = object.root();
  Scene& keep = scenes_.keepAliveScene();
  if (root.scene_ == &keep || !root.scene_) return;
  auto owned = root.scene_->ReleaseRoot(root);
  if (owned) keep.AdoptRoot(std::move(owned));
  SceneObject::TreeChanged();
}

void World::TearDownScene(Scene& s) {
  s.loaded_ = false;  // an object a hook makes in it now is inactive from the start
  for (std::size_t i = 0; i < s.rootCount(); ++i) {
    MarkDestroying(s.root(i));
    s.root(i).RefreshActivation();
  }
  while (s.rootCount() > 0) DestroyNow(s.root(s.rootCount() - 1));
}

void World::RunStarts() {
  while (!pendingStart_.empty()) {
    auto batch = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& ref : batch) {
      Component* c = ref.get();
      if (!c || c->started_ || !c->live_) continue;
      c->started_ = true;
      Guard(*c, "OnStarted", [c] { c->OnStarted(); });
    }
  }
}

// Each pass covers the components there when it began; ones added meanwhile wait for their
// started call. Nothing is freed mid-frame, so the pointers stay good.
void World::RunFrame() {
  const std::vector<Component*>& list = hookLists_[0];
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (c && c->live_ && c->started_) Guard(*c, "OnFrame", [c] { c->OnFrame(); });
  }
}

void World::RunFixedStep() {
  const std::vector<Component*>& list = hookLists_[1];
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (c && c->live_ && c->started_) Guard(*c, "OnFixedStep", [c] { c->OnFixedStep(); });
  }
}

void World::RunLateFrame() {
  const std::vector<Component*>& list = hookLists_[2];
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (c && c->live_ && c->started_) Guard(*c, "OnLateFrame", [c] { c->OnLateFrame(); });
  }
}

SceneObject* World::FindObject(const std::string& name) const {
  SceneObject* found = nullptr;
  VisitObjects(false, [&](const SceneObject& o) {
    if (o.name() == name) found = const_cast<SceneObject*>(&o);
    return found == nullptr;
  });
  return found;
}

std::vector<SceneObject*> World::AllObjects(bool includeInactive) const {
  std::vector<SceneObject*> out;
  VisitObjects(includeInactive, [&](const SceneObject& o) {
    out.push_back(const_cast<SceneObject*>(&o));
    return true;
  });
  return out;
}

void World::Shutdown() {
  if (shuttingDown_) return;
  shuttingDown_ = true;
  RunSystems(&System::OnShutdown);
  scenes_.UnloadAll();
  FlushDestroyed();
  scheduler_.Clear();
  pendingStart_.clear();
}

}  // namespace engine
