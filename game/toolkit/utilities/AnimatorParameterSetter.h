#pragma once
// Drives one parameter of an animator from callback lists and buttons: a toggle's value, a
// slider's, a trigger. Which parameter can be changed on the way with SetID.

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Animator;
}

namespace Game {

class AnimatorParameterSetter : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;  // the object's own when not set
  std::string id = "id";                   // the parameter's name
  int _hashedID = 0;                       // the parameter actually driven

  void SetID(const std::string& name);  // drive another parameter; `id` keeps its name
  void SetBool(bool value);
  void SetTrigger();
  void SetInteger(int value);
  void SetFloat(float value);

  void OnCreated() override;
};

}  // namespace Game
