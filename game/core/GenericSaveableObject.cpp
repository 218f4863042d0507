/*
 * Saves and restores the scene object's placement as two entries, each passed through
 * SerializableVector3. Capture and restore must agree on the keys and on that form, or existing
 * saves no longer load. Scale and parent are not captured, so restoring leaves them untouched.
 */
#include "game/core/GenericSaveableObject.h"

#include "engine/scene/SceneObject.h"
#include "game/core/SerializableVector3.h"

namespace BRIXTOOLS::DataManagement::SaveSystem {

engine::SaveValue GenericSaveableObject::CaptureState() {
  return engine::SaveDict{{"position", SerializableVector3(sceneObject().position()).ToSave()},
                          {"rotation", SerializableVector3(sceneObject().eulerAngles()).ToSave()}};
}

void GenericSaveableObject::RestoreState(const engine::SaveValue& state) {
  // Both are read before either is applied, so a broken entry moves nothing.
  engine::Vec3 position = SerializableVector3::FromSave(state["position"]).ToVector();
  engine::Vec3 rotation = SerializableVector3::FromSave(state["rotation"]).ToVector();
  sceneObject().SetPosition(position);
  sceneObject().SetEulerAngles(rotation);
}

}  // namespace BRIXTOOLS::DataManagement::SaveSystem
