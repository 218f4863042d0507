/*
 * Maintains the object tree, the activity of its nodes and their cached world poses. Changing a
 * local pose marks caches stale here and below, and the Refresh methods fill them on the next
 * read, pulling from the parent first. SetParent moves ownership between child lists and scene
 * roots, then lets RefreshActivation carry any change of activity down the tree and to the
 * components through World. Static counters are raised along the way so that others can tell when
 * kept answers are out of date.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cstdio>

#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace engine {

void FailNullRef(const char* typeName) {
  std::fprintf(stderr, "fatal: used a null or destroyed reference to %s\n", typeName);
  std::abort();
}

SceneObject::SceneObject(std::string name, Scene* scene, SceneObject* parent)
    : parent_(parent), scene_(scene), name_(std::move(name)) {
  activeInHierarchy_ = ParentActive();
}

SceneObject::~SceneObject() {  // whoever kept a pose of it or found it looks again
  ++poseEpoch_;
  TreeChanged();
  // Components first, then children, while this object's name, tag, scene and parent are all
  // still there for them (the fields are laid out for speed, not in the order they must go).
  components_.clear();
  children_.clear();
}

bool SceneObject::ParentActive() const {
  if (parent_) return parent_->activeInHierarchy_;
  return scene_ && scene_->isLoaded();
}

SceneObject& SceneObject::CreateChild(std::string name) {
  auto owned = std::unique_ptr<SceneObject>(new SceneObject(std::move(name), scene_, this));
  SceneObject& child = *owned;
  // The constructor copied the parent's activity; a child added to an object that is being
  // destroyed must start inactive even if that parent still counts as active.
  child.activeInHierarchy_ = activeInHierarchy_ && !destroying_;
  children_.push_back(std::move(owned));
  TreeChanged();
  return child;
}

SceneObject* SceneObject::FindChild(const std::string& name) const {
  for (auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

SceneObject& SceneObject::root() {
  SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

// An object is not its own descendant, so SetParent tests for that case separately.
bool SceneObject::IsDescendantOf(const SceneObject& other) const {
  for (const SceneObject* o = parent_; o; o = o->parent_)
    if (o == &other) return true;
  return false;
}

void SceneObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& c : children_) c->SetSceneRecursive(scene);
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  // A cycle would make the subtree own itself, and walks up the parents, such as root(), would
  // never end.
  if (parent == this || (parent && parent->IsDescendantOf(*this))) {
    std::fprintf(stderr, "SetParent: '%s' cannot become a child of itself or its children\n",
                 name_.c_str());
    return;
  }
  // Read before the object is unlinked, since these values come from the old parent's pose.
  Vec3 worldPos = position();
  Quat worldRot = rotation();
  Vec3 worldScale = lossyScale();

  std::unique_ptr<SceneObject> self;
  if (parent_) {
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; });
    self = std::move(*it);
    siblings.erase(it);
  } else {
    self = scene_->ReleaseRoot(*this);
  }
  parent_ = parent;
  // The cached pose belongs to the old parent. With keepWorldPose false nothing later would mark
  // it stale, and marking also keeps the rule that children of a stale parent are stale.
  InvalidateWorld();
  if (parent) {
    SetSceneRecursive(parent->scene_);
    parent->children_.push_back(std::move(self));
  } else {
    scene_->AdoptRoot(std::move(self));
  }
  TreeChanged();
  if (keepWorldPose) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    // World scale is a product per axis, so dividing undoes it: world scale 6 under a parent of 2
    // gives local scale 3. The floor of 1e-6 avoids a division by zero.
    Vec3 parentScale = parent ? parent->lossyScale() : Vec3(1.0f);
    SetLocalScale(worldScale / glm::max(parentScale, Vec3(1e-6f)));
  }
  // Last, so that hooks see the final parent, scene and pose.
  RefreshActivation();
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Under an inactive parent just this flag changes: RefreshActivation finds the same result and
  // runs no hooks.
  activeSelf_ = active;
  RefreshActivation();
}

void SceneObject::RefreshActivation() {
  bool now = activeSelf_ && !destroying_ && ParentActive();
  // The children depend on this value, so if it is unchanged the whole subtree can be left alone.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  TreeChanged();
  World& world = World::Current();
  // Parents before children, components in the order they were added. Hooks may add
  // components, so the loops read the size afresh.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.queued_ || c.destroying_) continue;
    if (now) {
      if (!activeInHierarchy_) break;  // a hook switched us off again
      world.BringUp(c);
    } else {
      if (c.live_) world.DisableComponent(c);
      world.scheduler().StopAll(c.id());
    }
  }
  // Hooks may add or move children, which would upset a loop over children_ itself. A child moved
  // elsewhere fails the parent test below; its own SetParent has already refreshed it.
  std::vector<SceneObject*> kids;
  kids.reserve(children_.size());
  for (auto& c : children_) kids.push_back(c.get());
  for (SceneObject* k : kids)
    if (k->parent_ == this) k->RefreshActivation();
}

void SceneObject::Attach(std::unique_ptr<Component> owned) {
  Component& c = *owned;
  // Set after T's constructor has run, and before World is told, so whatever World calls can reach
  // the owner and find the component in its list.
  c.owner_ = this;
  components_.push_back(std::move(owned));
  TreeChanged();
  World::Current().OnComponentAdded(c);
}

// The same products as walking up the tree each time, so a cached pose is bit for bit the pose
// the walk would give.
void SceneObject::RefreshWorld() const {
  Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
               glm::scale(Mat4(1.0f), localScale_);
  if (parent_) {
    // This call must come first: it refreshes a stale parent, which makes the parent's
    // worldRotation_ and worldScale_ current for the two direct reads below.
    world_ = parent_->worldMatrix() * local;
    worldRotation_ = parent_->worldRotation_ * localRotation_;
    worldScale_ = parent_->worldScale_ * localScale_;
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  // positionStale_ is left alone, because worldPosition_ is not filled here.
  worldStale_ = false;
  rotationStale_ = false;
}

void SceneObject::RefreshPosition() const {
  // Needs a parent; position() answers for a root before it gets here. With an unrotated parent at
  // x = 10 and scale 2, local x = 1 gives 12.
  worldPosition_ = parent_->TransformPoint(localPosition_);
  positionStale_ = false;
}

void SceneObject::RefreshRotation() const {
  // Multiplies rotations up the tree without building a matrix, so worldStale_ may stay set.
  worldRotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
  rotationStale_ = false;
}

void SceneObject::SetPosition(Vec3 world) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

void SceneObject::SetRotation(Quat world) {
  // World rotation is parent times local, so the parent's inverse goes on the left.
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

Vec3 SceneObject::lossyScale() const {
  if (!parent_) return localScale_;
  if (worldStale_) RefreshWorld();
  return worldScale_;
}

Mat4 SceneObject::localToWorld() const { return worldMatrix(); }

Vec3 SceneObject::TransformPoint(Vec3 local) const {
  return Vec3(worldMatrix() * Vec4(local, 1.0f));
}

Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
  // The inverse is worked out on demand and kept until the next MarkStale, so repeated calls under
  // an unmoved object cost one matrix product each.
  if (inverseStale_ || worldStale_) {
    inverse_ = glm::inverse(worldMatrix());
    inverseStale_ = false;
  }
  return Vec3(inverse_ * Vec4(world, 1.0f));
}

}  // namespace engine
