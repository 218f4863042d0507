#include "engine/packages/locomotion/AnimalController.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/CollisionWorld.h"
#include "engine/render/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
std::vector<AnimalController*> gRunning;
constexpr float kSkin = 0.01f;  // gap kept to what blocks: inside the contact offset, outside the wall

Vec3 Flat(Vec3 v) { return {v.x, 0.0f, v.z}; }
}  // namespace

const std::vector<AnimalController*>& AnimalController::All() { return gRunning; }

void AnimalController::SetInputAxis(Vec3 axis) {
  input_ = glm::clamp(axis, Vec3(-1.0f), Vec3(1.0f));
}

void AnimalController::SetSprint(bool on) { sprint_ = on && sprintAllowed_; }

bool AnimalController::isSprinting() const { return sprint_ && sprintAllowed_ && isActiveAndEnabled(); }

void AnimalController::SetSprintAllowed(bool allowed) {
  sprintAllowed_ = allowed;
  if (!allowed) sprint_ = false;
}

void AnimalController::SetCustomSpeedMode(bool on) { customMode_ = on; }

void AnimalController::SetCustomSpeed(const SpeedSetting& speed, bool keepInertia) {
  custom_ = speed;
  customMode_ = true;
  // Without inertia the new pace holds from this moment instead of easing in.
  if (!keepInertia && isActiveAndEnabled()) groundSpeed_ = targetSpeed();
}

void AnimalController::SetGait(int index) {
  gait = gaits.empty() ? 0 : std::clamp(index, 0, static_cast<int>(gaits.size()) - 1);
}

const SpeedSetting& AnimalController::currentSpeed() const {
  static const SpeedSetting kStill{0.0f, 0.0f, 0.0f, 1.0f};
  if (customMode_) return custom_;
  if (gaits.empty()) return kStill;
  return gaits[std::clamp(gait, 0, static_cast<int>(gaits.size()) - 1)].speed;
}

float AnimalController::targetSpeed() const {
  const SpeedSetting& s = currentSpeed();
  float pace = std::max(0.0f, s.positionalSpeed * s.forwardSpeed);
  return pace * input_.z * (isSprinting() ? sprintFactor : 1.0f);
}

void AnimalController::Step(float dt) {
  if (dt <= 0.0f) return;
  const SpeedSetting& s = currentSpeed();
  groundSpeed_ = MoveTowards(groundSpeed_, targetSpeed(), acceleration * dt);

  SceneObject& o = sceneObject();
  if (input_.x != 0.0f && s.turnRate != 0.0f) {
    float yaw = glm::radians(s.turnRate * input_.x * dt);  // positive turns toward +x, to the right
    o.SetRotation(glm::normalize(glm::angleAxis(yaw, kUp) * o.rotation()));
  }
  Vec3 heading = Flat(o.forward());
  if (glm::length(heading) > 1e-5f && groundSpeed_ != 0.0f) {
    Vec3 move = glm::normalize(heading) * groundSpeed_ * dt;
    o.SetPosition(Slide(o.position(), move));
  }
  KeepOnGround();

  float walk = gaits.empty() ? 1.0f : std::max(0.01f, gaits.front().speed.positionalSpeed);
  anim_.forward = groundSpeed_ / walk;
  anim_.turn = input_.x;
  anim_.speed = s.animationSpeed;
  anim_.sprinting = isSprinting();
  anim_.grounded = grounded_;
  DriveAnimator();
}

void AnimalController::DriveAnimator() {
  static const int kForward = Animator::StringToHash("Forward");
  static const int kTurn = Animator::StringToHash("Turn");
  static const int kAnimSpeed = Animator::StringToHash("AnimSpeed");
  static const int kSprint = Animator::StringToHash("Sprint");
  static const int kGrounded = Animator::StringToHash("Grounded");
  if (!animator_) {
    Animator* found = sceneObject().GetComponentInChildren<Animator>();
    if (!found) return;
    animator_ = Ref<Animator>(found);
  }
  Animator& a = *animator_;
  a.SetFloat(kForward, anim_.forward);
  a.SetFloat(kTurn, anim_.turn);
  a.SetFloat(kAnimSpeed, anim_.speed);
  a.SetBool(kSprint, anim_.sprinting);
  a.SetBool(kGrounded, anim_.grounded);
}

Vec3 AnimalController::Slide(Vec3 from, Vec3 move) const {
  CollisionWorld& cw = CollisionWorld::Current();
  CollisionWorld::Query q{blockingLayers, TriggerQuery::Ignore, &sceneObject()};
  Vec3 lift = kUp * bodyHeight;
  Vec3 pos = from;
  // Up to two legs: into the obstacle, then along its face.
  for (int leg = 0; leg < 2; ++leg) {
    float dist = glm::length(move);
    if (dist < 1e-6f) break;
    Vec3 dir = move / dist;
    auto hit = cw.SphereCast(pos + lift, bodyRadius, dir, dist + kSkin, q);
    if (!hit) return pos + move;
    float allowed = std::max(0.0f, hit->distance - kSkin);
    pos += dir * allowed;
    Vec3 n = Flat(hit->normal);
    if (glm::length(n) < 1e-4f) break;  // a floor or ceiling face: nothing to slide along
    n = glm::normalize(n);
    Vec3 rest = dir * (dist - allowed);
    move = rest - n * glm::dot(rest, n);
  }
  return pos;
}

void AnimalController::KeepOnGround() {
  SceneObject& o = sceneObject();
  Vec3 feet = o.position();
  CollisionWorld::Query q{groundLayers, TriggerQuery::Ignore, &o};
  auto hit = CollisionWorld::Current().Raycast(feet + kUp * groundProbeHeight, -kUp,
                                               groundProbeHeight + groundProbeLength, q);
  grounded_ = hit.has_value();
  if (hit) o.SetPosition({feet.x, hit->point.y, feet.z});
}

void AnimalController::OnEnabled() { gRunning.push_back(this); }

void AnimalController::OnFrame() { Step(Time::deltaTime()); }

void AnimalController::OnDisabled() {
  std::erase(gRunning, this);
  groundSpeed_ = 0.0f;  // held: it starts from standing when released
  anim_.forward = 0.0f;
  anim_.sprinting = false;
  if (animator_) DriveAnimator();  // a held horse stands
}

}  // namespace engine
