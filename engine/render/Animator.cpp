/*
 * Keeps parameters in a flat list searched by hashed name. Each set overwrites the whole value,
 * kind included, and readers fall back to zero or false when the id is absent.
 */
#include "engine/render/Animator.h"

#include <utility>

namespace engine {

int Animator::StringToHash(std::string_view name) {
  std::uint32_t h = 2166136261u;
  // Unsigned bytes keep characters above 127 from being sign-extended into the hash.
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return int(h);
}

const Animator::Value* Animator::Find(int id) const {
  for (const Parameter& p : values_)
    if (p.id == id) return &p.value;
  return nullptr;
}
Animator::Value* Animator::Find(int id) { return const_cast<Value*>(std::as_const(*this).Find(id)); }
void Animator::Put(int id, Value value) {
  if (Value* v = Find(id))
    *v = value;
  else
    values_.push_back({id, value});
}

void Animator::SetBool(int id, bool value) { Put(id, {Kind::Bool, 0.0f, 0, value}); }
// Numbers are stored in every form, so any getter can read them: integer 3 also reads as 3.0 and
// true, and float 0.5 as integer 0 yet true.
void Animator::SetInteger(int id, int value) { Put(id, {Kind::Int, float(value), value, value != 0}); }
void Animator::SetFloat(int id, float value) { Put(id, {Kind::Float, value, int(value), value != 0.0f}); }
void Animator::SetTrigger(int id) { Put(id, {Kind::Trigger, 0.0f, 0, true}); }
void Animator::ResetTrigger(int id) {
  // A bool or number under the same id is left alone, and an unknown id is not added.
  if (Value* v = Find(id); v && v->kind == Kind::Trigger) v->b = false;
}

bool Animator::GetBool(int id) const {
  const Value* v = Find(id);
  return v && v->b;
}
int Animator::GetInteger(int id) const {
  const Value* v = Find(id);
  return v ? v->i : 0;
}
float Animator::GetFloat(int id) const {
  const Value* v = Find(id);
  return v ? v->f : 0.0f;
}
bool Animator::GetTrigger(int id) const {
  const Value* v = Find(id);
  return v && v->kind == Kind::Trigger && v->b;
}
bool Animator::ConsumeTrigger(int id) {
  Value* v = Find(id);
  if (!v || v->kind != Kind::Trigger || !v->b) return false;
  v->b = false;
  return true;
}
bool Animator::HasParameter(int id) const { return Find(id) != nullptr; }

}  // namespace engine
