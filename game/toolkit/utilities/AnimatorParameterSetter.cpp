/*
 * Forwards each value to the animator under a hashed parameter name, worked out once at creation
 * and again on SetID, not on every call. Without an animator the setters do nothing.
 */
#include "game/toolkit/utilities/AnimatorParameterSetter.h"

#include "engine/render/Animator.h"
#include "engine/scene/SceneObject.h"

namespace Game {

void AnimatorParameterSetter::OnCreated() {
  if (!animator) animator = GetComponent<engine::Animator>();
  // This overwrites the hash from a SetID call made before creation; later calls replace it.
  _hashedID = engine::Animator::StringToHash(id);
}

void AnimatorParameterSetter::SetID(const std::string& name) { _hashedID = engine::Animator::StringToHash(name); }

void AnimatorParameterSetter::SetBool(bool value) {
  if (animator) animator->SetBool(_hashedID, value);
}

void AnimatorParameterSetter::SetTrigger() {
  if (animator) animator->SetTrigger(_hashedID);
}

void AnimatorParameterSetter::SetInteger(int value) {
  if (animator) animator->SetInteger(_hashedID, value);
}

void AnimatorParameterSetter::SetFloat(float value) {
  if (animator) animator->SetFloat(_hashedID, value);
}

}  // namespace Game
