#include "scenes/gameplay/FollowCamera.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace scenes {

void FollowCamera::Snap() { Place(1.0f); }

void FollowCamera::OnLateFrame() {
  float dt = engine::Time::deltaTime();
  if (dt <= 0.0f) return;
  Place(1.0f - std::exp(-follow * dt));
}

void FollowCamera::Place(float t) {
  engine::SceneObject* horse = target.get();
  if (!horse || !horse->activeInHierarchy()) return;
  engine::Vec3 f = horse->forward();
  f.y = 0.0f;
  f = glm::length(f) > 1e-4f ? glm::normalize(f) : engine::kForward;
  engine::Vec3 feet = horse->position();
  engine::Vec3 wanted = feet - f * distance + engine::kUp * height;
  engine::SceneObject& self = sceneObject();
  engine::Vec3 pos = glm::mix(self.position(), wanted, t);
  self.SetPosition(pos);
  engine::Vec3 look = feet + engine::kUp * lookHeight + f * lookAhead - pos;
  if (glm::length(look) > 1e-4f) self.SetRotation(engine::LookRotation(glm::normalize(look)));
}

}  // namespace scenes
