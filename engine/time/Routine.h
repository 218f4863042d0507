#pragma once
// Routines: C++20 coroutines that wait and resume on the frame loop. A routine is written as
//
//   Routine Countdown() { co_await WaitSeconds{3}; Go(); }
//
// and started with Component::StartRoutine, which runs it at once up to its first wait. It may
// co_await another Routine, which then runs to its end as part of it.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

struct RoutineState;

class [[nodiscard]] Routine {
 public:
  struct promise_type {
    std::shared_ptr<RoutineState> state;      // shared by a routine and the ones it awaits
    std::coroutine_handle<> continuation;     // the routine awaiting this one, if any
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { throw; }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept;
  ~Routine();

  explicit operator bool() const { return bool(handle_); }
  Handle handle() const { return handle_; }

  struct Awaiter {  // co_await on a Routine runs it inside the awaiting one
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
      child.promise().state = parent.promise().state;
      child.promise().continuation = parent;
      return child;
    }
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() const& noexcept { return {handle_}; }

 private:
  Handle handle_;
};

// What a suspended routine waits for.
struct Wait {
  enum class Kind { NextFrame, EndOfFrame, GameSeconds, RealSeconds, Condition } kind = Kind::NextFrame;
  std::int64_t frame = 0;   // frame the wait began in
  double until = 0.0;       // clock time to reach
  std::function<bool()> condition;
};

struct RoutineState {
  Routine root;                         // owns the outermost frame
  std::coroutine_handle<> resumePoint;  // the innermost suspended routine
  Wait wait;
  std::uint32_t ownerIndex = 0;         // the owning component's handle, see Scheduler
  std::uint32_t ownerGeneration = 0;
  bool running = false;
  bool stopped = false;
  bool done = false;
};

// Handle to a started routine, for stopping it or asking whether it still runs.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
  bool isRunning() const;
  std::shared_ptr<RoutineState> state() const { return state_.lock(); }

 private:
  std::weak_ptr<RoutineState> state_;
};

// Records a wait on the routine that is suspending; the scheduler resumes it when due.
void SuspendOn(RoutineState& state, std::coroutine_handle<> h, Wait wait);
std::int64_t CurrentFrame();
double CurrentGameTime();
double CurrentRealTime();

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    SuspendOn(*h.promise().state, h, {Wait::Kind::NextFrame, CurrentFrame(), 0.0, {}});
  }
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    SuspendOn(*h.promise().state, h, {Wait::Kind::EndOfFrame, CurrentFrame(), 0.0, {}});
  }
  void await_resume() const noexcept {}
};

struct WaitSeconds {  // game time: stands still while the time scale is 0
  float seconds;
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    SuspendOn(*h.promise().state, h,
              {Wait::Kind::GameSeconds, CurrentFrame(), CurrentGameTime() + seconds, {}});
  }
  void await_resume() const noexcept {}
};

struct WaitRealSeconds {  // real time: runs on while the game clock is frozen
  float seconds;
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    SuspendOn(*h.promise().state, h,
              {Wait::Kind::RealSeconds, CurrentFrame(), CurrentRealTime() + seconds, {}});
  }
  void await_resume() const noexcept {}
};

struct WaitUntil {  // checked once a frame, from the next frame on
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    SuspendOn(*h.promise().state, h, {Wait::Kind::Condition, CurrentFrame(), 0.0, condition});
  }
  void await_resume() const noexcept {}
};

}  // namespace engine
