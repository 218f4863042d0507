#pragma once
// A scene object: a named node of a scene's tree with a transform and components. It owns its
// components and its children.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class Scene;

// Hide flags as the editor knows them; only the two values below mean anything to the game.
namespace HideFlags {
inline constexpr int None = 0;
inline constexpr int NotEditable = 8;
inline constexpr int HideAndDontSave = 61;
}  // namespace HideFlags

class SceneObject : public Object {
 public:
  ~SceneObject() override;

  // Identity.
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  int layer() const { return layer_; }  // 0..31
  void SetLayer(int layer) {
    if (layer_ != layer) ++layerEpoch_;
    layer_ = layer;
  }
  static std::uint64_t layerEpoch() { return layerEpoch_; }  // bumped by every change of any object's layer
  int hideFlags() const { return hideFlags_; }
  void SetHideFlags(int flags) { hideFlags_ = flags; }

  // Activation.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool isBeingDestroyed() const { return destroying_; }

  // Tree.
  Scene* scene() const { return scene_; }
  SceneObject* parent() const { return parent_; }
  std::size_t childCount() const { return children_.size(); }
  SceneObject& child(std::size_t i) const { return *children_[i]; }
  SceneObject* FindChild(const std::string& name) const;  // direct children only
  SceneObject& root();
  SceneObject& CreateChild(std::string name);
  void SetParent(SceneObject* parent, bool keepWorldPose = true);  // null: a root of its scene
  bool IsDescendantOf(const SceneObject& other) const;

  // Transform.
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    Moved();
  }
  Quat localRotation() const { return localRotation_; }
  void SetLocalRotation(Quat q) {
    localRotation_ = q;
    Turned();
  }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) {
    localScale_ = s;
    Moved();
  }
  Vec3 localEulerAngles() const { return QuatToEuler(localRotation_); }
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(EulerToQuat(degrees)); }
  Vec3 position() const {
    if (!parent_) return localPosition_;
    if (positionStale_) RefreshPosition();
    return worldPosition_;
  }
  void SetPosition(Vec3 world);
  Quat rotation() const {
    if (rotationStale_) RefreshRotation();  // a root's too: the mark is what a turn of it checks
    return worldRotation_;
  }
  void SetRotation(Quat world);
  Vec3 eulerAngles() const { return QuatToEuler(rotation()); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(EulerToQuat(degrees)); }
  Vec3 lossyScale() const;
  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }
  Mat4 localToWorld() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  // Changes whenever this object's world pose may have changed (its own or a parent's move);
  // and the epoch whenever any object's did. Whoever keeps values worked out from poses
  // compares these instead of the poses.
  std::uint64_t poseVersion() const {
    if (worldStale_) RefreshWorld();
    return poseVersion_;
  }
  static std::uint64_t poseEpoch() { return poseEpoch_; }
  // Objects whose moves are counted: whoever keeps copies of such objects' world positions
  // compares the count instead of reading every object again. The count changes whenever the
  // world position of a watched object may have changed (its own move, or a parent's move or
  // turn) since it was last read.
  void SetMovesWatched(bool on) { movesWatched_ = on; }
  static std::uint64_t watchedMoves() { return watchedMoves_; }
  // Bumped by every change that can change what a search of the world finds: an object or a
  // component added, removed or on its way out, a component switched on or off, an object's
  // activity, a move in the tree, a scene loaded or unloaded. A search's answer is good while
  // this stays the same.
  static std::uint64_t treeEpoch() { return treeEpoch_; }

  // Components.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& component = *owned;
    static_cast<Component&>(component).hooks_ = Component::HooksOf<T>();
    static_cast<Component&>(component).class_ = &ComponentClass::Of<T>();
    Attach(std::move(owned));
    return component;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = c->template As<T>(); t && !c->destroying_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = c->template As<T>(); t && !c->destroying_) out.push_back(t);
    return out;
  }
  // This object first, then its children depth first, in hierarchy order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitSelfAndDescendants(includeInactive, [&](const SceneObject& o) {
      found = o.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitSelfAndDescendants(includeInactive, [&](const SceneObject& o) {
      for (T* t : o.GetComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  // This object first, then each parent up to the root.
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  std::size_t componentCount() const { return components_.size(); }
  Component& component(std::size_t i) const { return *components_[i]; }

  // Calls visit(object) for this object and its descendants in hierarchy order until it returns
  // false; inactive subtrees are skipped unless includeInactive.
  template <class F>
  bool VisitSelfAndDescendants(bool includeInactive, F&& visit) const {
    if (!includeInactive && !activeInHierarchy_) return true;
    if (!visit(*this)) return false;
    for (auto& c : children_)
      if (!c->VisitSelfAndDescendants(includeInactive, visit)) return false;
    return true;
  }

 private:
  friend class Scene;
  friend class World;
  friend class Component;
  friend class SceneManager;

  static void TreeChanged() { ++treeEpoch_; }
  SceneObject(std::string name, Scene* scene, SceneObject* parent);
  void Attach(std::unique_ptr<Component> component);
  void RefreshActivation();  // recompute activeInHierarchy here and below, running hooks
  void SetSceneRecursive(Scene* scene);
  bool ParentActive() const;
  // The world pose is kept until this object's local pose or any parent's changes. The world
  // position and the world rotation are also kept on their own: they are asked far more often
  // than the rest, a move changes no rotation and a turn no position of the object itself, and
  // each needs only its parent's matrix or rotation. A child can only have been refreshed through
  // its parent, so an object with a stale matrix has every child's matrix and position stale, and
  // one with a stale rotation every child's rotation: marking stops at the first object found
  // stale already. A stale rotation always comes with a stale matrix.
  void Moved() {  // the local position or scale changed
    // Counted before the stop below: a top-level object's position never clears its mark.
    if (movesWatched_) ++watchedMoves_;
    if (worldStale_ && positionStale_) return;
    MarkStale(true, false);
    for (auto& c : children_) c->ParentChanged(false);
  }
  void Turned() {  // the local rotation changed
    if (worldStale_ && rotationStale_) return;
    MarkStale(false, true);
    for (auto& c : children_) c->ParentChanged(true);
  }
  void ParentChanged(bool turned) {
    if (movesWatched_) ++watchedMoves_;
    if (worldStale_ && positionStale_ && (rotationStale_ || !turned)) return;
    MarkStale(true, turned);
    for (auto& c : children_) c->ParentChanged(turned);
  }
  void InvalidateWorld() { ParentChanged(true); }  // everything, this object and below
  void MarkStale(bool position, bool rotation) {
    worldStale_ = true;
    inverseStale_ = true;
    positionStale_ = positionStale_ || position;
    rotationStale_ = rotationStale_ || rotation;
    ++poseVersion_;
    ++poseEpoch_;
  }
  void RefreshPosition() const;
  void RefreshRotation() const;
  void RefreshWorld() const;
  const Mat4& worldMatrix() const {
    if (worldStale_) RefreshWorld();
    return world_;
  }

  // What nearly every pass over the scene reads or writes comes first, together, so that going
  // through many objects a frame (a field of horses) touches two or three cache lines of each
  // rather than the whole object; the matrices, the inverse and the names follow. The destructor
  // lets the components and children go first, whatever the order here.
  SceneObject* parent_ = nullptr;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroying_ = false;
  mutable bool worldStale_ = true;
  mutable bool positionStale_ = true;
  mutable bool rotationStale_ = true;
  mutable bool inverseStale_ = true;
  bool movesWatched_ = false;
  int layer_ = 0;
  int hideFlags_ = HideFlags::None;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable Vec3 worldPosition_{0.0f};
  mutable Quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale_{1.0f};
  std::uint64_t poseVersion_ = 0;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Scene* scene_ = nullptr;
  mutable Mat4 world_{1.0f};
  mutable Vec3 worldScale_{1.0f};
  mutable Mat4 inverse_{1.0f};
  std::string name_;
  std::string tag_ = "Untagged";
  static inline std::uint64_t poseEpoch_ = 0;
  static inline std::uint64_t watchedMoves_ = 0;
  static inline std::uint64_t layerEpoch_ = 0;
  static inline std::uint64_t treeEpoch_ = 0;
};

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

}  // namespace engine
