/*
 * Passes control between nested routines, owns their frames and records what a suspended one waits
 * for, reading time from the current World's clock.
 */
#include "engine/time/Routine.h"

#include "engine/scene/World.h"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  auto& p = h.promise();
  if (p.continuation) return p.continuation;  // back to the routine that awaited this one
  // Only a routine without a continuation gets here, so an awaited child ending does not mark the
  // shared state done; the noop handle returns control to whoever called resume.
  if (p.state) p.state->done = true;
  return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(o.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

bool RoutineHandle::isRunning() const {
  auto s = state_.lock();
  return s && !s->stopped && !s->done;
}

void SuspendOn(RoutineState& state, std::coroutine_handle<> h, Wait wait) {
  state.resumePoint = h;
  state.wait = std::move(wait);
}

std::int64_t CurrentFrame() { return World::Current().clock().frameCount(); }
double CurrentGameTime() { return World::Current().clock().gameTime(); }
double CurrentRealTime() { return World::Current().clock().realTime(); }

}  // namespace engine
