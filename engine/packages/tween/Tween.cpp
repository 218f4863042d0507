/*
 * Runs moves, scales and fades from one system per world that steps them at the end of each frame.
 * Tween's functions add an entry and return a handle holding just its id; handle calls look the
 * entry up again, so they do nothing once the tween has ended. Entries are marked dead first and
 * erased only after the frame pass, which keeps indices and references good while callbacks start
 * or kill tweens.
 */
#include "engine/packages/tween/Tween.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

enum class Kind { Move, Scale, Fade };

struct Running {
  TweenId id = 0;
  Ref<SceneObject> target;
  Kind kind = Kind::Move;
  Vec3 from{0.0f}, to{0.0f};
  float duration = 0.0f, elapsed = 0.0f, delay = 0.0f;
  Ease ease = Ease::Linear;
  bool realTime = false;
  bool begun = false;  // start value taken (after the delay)
  bool dead = false;
  std::function<void(float)> apply;
  std::function<void()> done;
};

// Maps 0..1 onto 0..1. At 0.25 InQuad gives 0.0625, OutQuad 0.4375 and InOutQuad 0.125; the two
// halves of InOutQuad meet at 0.5.
float Eased(Ease e, float t) {
  switch (e) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.0f - t);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
  }
  return t;
}

// The world's running tweens; advanced once a frame, after the destroy flush, so a destroyed
// target is already gone and its tweens just end.
class TweenSystem : public System {
 public:
  static TweenSystem& Get() {
    World& w = World::Current();
    if (auto* s = w.GetSystem<TweenSystem>()) return *s;
    return w.AddSystem<TweenSystem>();
  }
  // Unlike Get, makes no system and accepts that no world exists, so asking about tweens has no
  // side effect.
  static TweenSystem* Find() {
    World* w = World::TryCurrent();
    return w ? w->GetSystem<TweenSystem>() : nullptr;
  }

  Running& Add(SceneObject& target, Kind kind, float duration) {
    auto r = std::make_unique<Running>();
    // Ids start at 1, so a default handle's 0 matches no tween.
    r->id = ++nextId_;
    r->target = Ref<SceneObject>(target);
    r->kind = kind;
    r->duration = std::max(0.0f, duration);
    tweens_.push_back(std::move(r));
    return *tweens_.back();
  }
  Running* Find(TweenId id) {
    for (auto& t : tweens_)
      if (t->id == id && !t->dead) return t.get();
    return nullptr;
  }
  // Without complete the target stays as it is and done is not called. Dead is set before done
  // runs, so a completion call that kills the same tween again returns at once.
  void Kill(Running& t, bool complete) {
    if (t.dead) return;
    if (complete && t.target) {
      if (!t.begun) Begin(t);
      Apply(t, 1.0f);
    }
    t.dead = true;
    if (complete && t.done) t.done();
  }
  int KillAll(const SceneObject* target, bool complete) {
    int n = 0;
    // Completion calls may start or kill tweens; walk by index over what is there now.
    for (std::size_t i = 0, count = tweens_.size(); i < count && i < tweens_.size(); ++i) {
      Running& t = *tweens_[i];
      if (!t.dead && t.target.get() == target) {
        Kill(t, complete);
        ++n;
      }
    }
    return n;
  }
  // A null target counts the whole world; tweens whose target is gone are left out even before the
  // frame pass marks them dead.
  int Count(const SceneObject* target) const {
    int n = 0;
    for (auto& t : tweens_)
      if (!t->dead && t->target && (!target || t->target.get() == target)) ++n;
    return n;
  }

  void OnFrameEnd() override {
    // The count is taken up front, so a tween started by a callback gets its first step next
    // frame.
    for (std::size_t i = 0, count = tweens_.size(); i < count && i < tweens_.size(); ++i) {
      Running& t = *tweens_[i];
      if (t.dead) continue;
      if (!t.target) {
        t.dead = true;
        continue;
      }
      float dt = t.realTime ? Time::unscaledDeltaTime() : Time::deltaTime();
      if (t.delay > 0.0f) {
        t.delay -= dt;
        if (t.delay > 0.0f) continue;
        // The part of the frame past the delay goes to the tween: 0.05 left and a frame of 0.08
        // give 0.03.
        dt = -t.delay;
      }
      if (!t.begun) Begin(t);
      t.elapsed += dt;
      // A zero duration jumps to the end on the first step instead of dividing by zero.
      float k = t.duration <= 0.0f ? 1.0f : std::min(1.0f, t.elapsed / t.duration);
      Apply(t, k);
      if (k >= 1.0f) {
        t.dead = true;
        if (t.done) t.done();
      }
    }
    std::erase_if(tweens_, [](const auto& t) { return t->dead; });
  }
  void OnShutdown() override { tweens_.clear(); }

 private:
  // Reads the start value only now, so a delayed tween leaves from where its target stands when
  // the delay ends. The target must be alive, as it is dereferenced unchecked; both callers test
  // it first.
  static void Begin(Running& t) {
    t.begun = true;
    SceneObject* o = t.target.get();
    if (t.kind == Kind::Move) t.from = o->position();
    if (t.kind == Kind::Scale) t.from = o->localScale();
  }
  static void Apply(Running& t, float k) {
    SceneObject* o = t.target.get();
    if (!o) return;
    float e = Eased(t.ease, k);
    Vec3 v = t.from + (t.to - t.from) * e;
    switch (t.kind) {
      case Kind::Move: o->SetPosition(v); break;
      case Kind::Scale: o->SetLocalScale(v); break;
      case Kind::Fade:
        if (t.apply) t.apply(v.x);
        break;
    }
  }

  std::vector<std::unique_ptr<Running>> tweens_;
  TweenId nextId_ = 0;
};

Running* FindRunning(TweenId id) {
  TweenSystem* s = TweenSystem::Find();
  return s ? s->Find(id) : nullptr;
}

}  // namespace

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (Running* t = FindRunning(id_)) t->ease = ease;
  return *this;
}
// Given to a tween already under way, this holds it where it is for that long, and it then goes on
// from its elapsed time.
TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (Running* t = FindRunning(id_)) t->delay = seconds;
  return *this;
}
TweenHandle& TweenHandle::SetRealTime(bool realTime) {
  if (Running* t = FindRunning(id_)) t->realTime = realTime;
  return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> done) {
  if (Running* t = FindRunning(id_)) t->done = std::move(done);
  return *this;
}
void TweenHandle::Kill(bool complete) {
  if (Running* t = FindRunning(id_)) TweenSystem::Find()->Kill(*t, complete);
}
bool TweenHandle::isActive() const {
  Running* t = FindRunning(id_);
  return t && t->target;
}

TweenHandle Tween::Move(SceneObject& target, Vec3 to, float duration) {
  Running& t = TweenSystem::Get().Add(target, Kind::Move, duration);
  t.to = to;
  return TweenHandle(t.id);
}

TweenHandle Tween::Scale(SceneObject& target, Vec3 to, float duration) {
  Running& t = TweenSystem::Get().Add(target, Kind::Scale, duration);
  t.to = to;
  return TweenHandle(t.id);
}

TweenHandle Tween::Fade(SceneObject& target, float from, float to, float duration,
                        std::function<void(float)> apply) {
  Running& t = TweenSystem::Get().Add(target, Kind::Fade, duration);
  t.from = Vec3(from);
  t.to = Vec3(to);
  t.begun = true;  // a fade has its start value already
  t.apply = std::move(apply);
  return TweenHandle(t.id);
}

int Tween::KillAll(SceneObject& target, bool complete) {
  TweenSystem* s = TweenSystem::Find();
  return s ? s->KillAll(&target, complete) : 0;
}

int Tween::ActiveCount(const SceneObject& target) {
  TweenSystem* s = TweenSystem::Find();
  return s ? s->Count(&target) : 0;
}

int Tween::ActiveCount() {
  TweenSystem* s = TweenSystem::Find();
  return s ? s->Count(nullptr) : 0;
}

}  // namespace engine
