/*
 * Ties a rider to an animal and, late in the frame, moves its object to the seat unless it already
 * hangs in that animal's tree and so moves with it.
 */
#include "engine/packages/locomotion/MountedRider.h"

#include "engine/packages/locomotion/AnimalController.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void MountedRider::Mount(AnimalController& animal) { mount_ = Ref<AnimalController>(animal); }

void MountedRider::Dismount() { mount_ = nullptr; }

AnimalController* MountedRider::mountAnimal() const { return mount_.get(); }

SceneObject* MountedRider::mount() const {
  AnimalController* a = mount_.get();
  return a ? &a->sceneObject() : nullptr;
}

void MountedRider::OnCreated() {
  if (mount_) return;
  if (SceneObject* p = sceneObject().parent())
    if (auto* a = p->GetComponentInParent<AnimalController>()) mount_ = Ref<AnimalController>(a);
}

void MountedRider::OnLateFrame() {
  SceneObject* m = mount();
  if (!followMount || !m) return;
  // The ancestry test is repeated only after a change of mount or of tree epoch; otherwise the
  // last answer in seated_ still holds.
  if (m != seatedOn_ || seatedIn_ != SceneObject::treeEpoch()) {
    seated_ = sceneObject().IsDescendantOf(*m);
    seatedOn_ = m;
    seatedIn_ = SceneObject::treeEpoch();
  }
  if (seated_) return;
  sceneObject().SetPosition(m->TransformPoint(seatOffset));
  sceneObject().SetRotation(m->rotation());
}

}  // namespace engine
