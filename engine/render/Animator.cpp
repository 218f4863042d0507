#include "engine/render/Animator.h"

namespace engine {

int Animator::StringToHash(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return int(h);
}

void Animator::SetBool(int id, bool value) { values_[id] = {Kind::Bool, 0.0f, 0, value}; }
void Animator::SetInteger(int id, int value) { values_[id] = {Kind::Int, float(value), value, value != 0}; }
void Animator::SetFloat(int id, float value) { values_[id] = {Kind::Float, value, int(value), value != 0.0f}; }
void Animator::SetTrigger(int id) { values_[id] = {Kind::Trigger, 0.0f, 0, true}; }
void Animator::ResetTrigger(int id) {
  auto it = values_.find(id);
  if (it != values_.end() && it->second.kind == Kind::Trigger) it->second.b = false;
}

bool Animator::GetBool(int id) const {
  auto it = values_.find(id);
  return it != values_.end() && it->second.b;
}
int Animator::GetInteger(int id) const {
  auto it = values_.find(id);
  return it == values_.end() ? 0 : it->second.i;
}
float Animator::GetFloat(int id) const {
  auto it = values_.find(id);
  return it == values_.end() ? 0.0f : it->second.f;
}
bool Animator::GetTrigger(int id) const {
  auto it = values_.find(id);
  return it != values_.end() && it->second.kind == Kind::Trigger && it->second.b;
}
bool Animator::ConsumeTrigger(int id) {
  auto it = values_.find(id);
  if (it == values_.end() || it->second.kind != Kind::Trigger || !it->second.b) return false;
  it->second.b = false;
  return true;
}
bool Animator::HasParameter(int id) const { return values_.count(id) != 0; }

}  // namespace engine
