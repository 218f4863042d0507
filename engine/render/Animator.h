#pragma once
// Named animation parameters: bool, integer, float and trigger, keyed by the hash of the name.
// Procedural models read them to pose themselves (a horse's gait reads "Forward", "Turn",
// "AnimSpeed", "Sprint" and "Grounded"). A parameter never set reads as 0 / false.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class Animator : public Component {
 public:
  static int StringToHash(std::string_view name);  // stable across runs (FNV-1a)

  void SetBool(int id, bool value);
  void SetInteger(int id, int value);
  void SetFloat(int id, float value);
  void SetTrigger(int id);    // stays set until consumed or reset
  void ResetTrigger(int id);
  bool GetBool(int id) const;
  int GetInteger(int id) const;
  float GetFloat(int id) const;
  bool GetTrigger(int id) const;
  bool ConsumeTrigger(int id);  // true once per SetTrigger
  bool HasParameter(int id) const;

  void SetBool(std::string_view name, bool v) { SetBool(StringToHash(name), v); }
  void SetInteger(std::string_view name, int v) { SetInteger(StringToHash(name), v); }
  void SetFloat(std::string_view name, float v) { SetFloat(StringToHash(name), v); }
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  bool GetTrigger(std::string_view name) const { return GetTrigger(StringToHash(name)); }

  float speed = 1.0f;  // playback rate of whatever the parameters drive

 private:
  enum class Kind : std::uint8_t { Bool, Int, Float, Trigger };
  struct Value {
    Kind kind = Kind::Float;
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };
  struct Parameter {
    int id = 0;
    Value value;
  };
  // A handful of parameters, set and read every frame: a short list in the order first set is
  // quicker to look through than a hash table.
  std::vector<Parameter> values_;
  const Value* Find(int id) const;
  Value* Find(int id);
  void Put(int id, Value value);
};

}  // namespace engine
