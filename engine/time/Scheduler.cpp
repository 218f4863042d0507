/*
 * Keeps a list of started routines and a list of delayed calls, and runs those that have come due.
 * Start runs a routine to its first wait, which stores the resume point and the wait in the shared
 * RoutineState; RunDue and RunEndOfFrame later test that wait and go on through Resume. Stopping a
 * routine that is executing only sets a flag, and Resume frees its frames once it has control
 * back. Entries leave the lists in Prune at the end of a pass, or all at once in Clear.
 */
#include "engine/time/Scheduler.h"

#include <algorithm>

#include "engine/scene/FaultBarrier.h"
#include "engine/time/Time.h"

namespace engine {

Scheduler::~Scheduler() { Clear(); }

void Scheduler::Clear() {
  for (auto& s : routines_) {
    s->stopped = true;
    // The state owns the root frame and that frame's promise holds the state, so emptying root is
    // what breaks the cycle. A running routine must keep its frame until Resume gets control back.
    if (!s->running) s->root = Routine();  // free the frames of routines still waiting
  }
  routines_.clear();
  invocations_.clear();
}

RoutineHandle Scheduler::Start(Routine routine, ObjectId owner) {
  if (!routine) return {};
  auto state = std::make_shared<RoutineState>();
  state->ownerIndex = owner.index;
  state->ownerGeneration = owner.generation;
  // The waits write through promise().state, so it has to be set before the first resume.
  routine.handle().promise().state = state;
  state->resumePoint = routine.handle();
  state->root = std::move(routine);
  routines_.push_back(state);
  Resume(*state);
  return RoutineHandle(state);
}

// Callers hold their own shared_ptr to s, because the routine may call Clear and drop the list's.
// The running flag keeps a nested pass from resuming a coroutine that is already executing.
void Scheduler::Resume(RoutineState& s) {
  s.running = true;
  try {
    s.resumePoint.resume();
  } catch (...) {
    s.stopped = true;  // its frames are left where the exception came from
    ReportFault(ObjectId{s.ownerIndex, s.ownerGeneration}, "a routine");
  }
  s.running = false;
  // A routine that finished or was stopped from inside lets go of its frames now.
  if (s.done || s.stopped) s.root = Routine();
}

void Scheduler::Stop(const RoutineHandle& handle) {
  auto s = handle.state();
  if (!s || s->stopped) return;
  s->stopped = true;
  if (!s->running) s->root = Routine();  // otherwise freed when it next suspends
}

void Scheduler::StopAll(ObjectId owner) {
  for (auto& s : routines_) {
    if (s->ownerIndex != owner.index || s->ownerGeneration != owner.generation || s->stopped) continue;
    s->stopped = true;
    if (!s->running) s->root = Routine();
  }
}

bool Scheduler::Due(const RoutineState& s) const {
  switch (s.wait.kind) {
    // A wait begun in frame 10 is first due in frame 11, even if another pass runs within frame
    // 10.
    case Wait::Kind::NextFrame: return clock_.frameCount() > s.wait.frame;
    // Left to RunEndOfFrame, so RunDue never resumes these.
    case Wait::Kind::EndOfFrame: return false;
    case Wait::Kind::GameSeconds: return clock_.gameTime() >= s.wait.until;
    case Wait::Kind::RealSeconds: return clock_.realTime() >= s.wait.until;
    case Wait::Kind::Condition:
      return clock_.frameCount() > s.wait.frame && s.wait.condition && s.wait.condition();
  }
  return false;
}

void Scheduler::RunDue() {
  // Walk a copy: a routine may start or stop others while it runs.
  auto snapshot = routines_;
  for (auto& s : snapshot) {
    if (s->stopped || s->done || s->running) continue;
    if (!Object::IsAlive({s->ownerIndex, s->ownerGeneration})) {
      s->stopped = true;
      s->root = Routine();
      continue;
    }
    bool due = false;
    try {
      due = Due(*s);
    } catch (...) {  // a wait condition is game code too
      s->stopped = true;
      s->root = Routine();
      ReportFault(ObjectId{s->ownerIndex, s->ownerGeneration}, "a routine's wait condition");
      continue;
    }
    if (due) Resume(*s);
  }

  // Delayed calls in the order they fall due; ties in the order they were asked for.
  double now = clock_.gameTime();
  // Filled before any call runs, so a call added during this pass waits for the next one, even
  // with zero delay.
  std::vector<std::pair<double, std::uint64_t>> due;
  for (auto& inv : invocations_)
    if (!inv.cancelled && !inv.taken && inv.due <= now) {
      inv.taken = true;
      due.emplace_back(inv.due, inv.order);
    }
  std::stable_sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (auto& [when, order] : due) {
    // Looked up afresh: an earlier call may have cancelled this one or grown the list.
    auto it = std::find_if(invocations_.begin(), invocations_.end(),
                           [order = order](auto& i) { return i.order == order; });
    if (it == invocations_.end() || it->cancelled || !Object::IsAlive(it->owner)) continue;
    // Marked before the call so that Prune drops the entry even if the call throws. The function
    // and owner are taken out first because the call may add to invocations_ and move its storage.
    it->cancelled = true;
    auto call = std::move(it->call);
    ObjectId owner = it->owner;
    try {
      call();
    } catch (...) {
      ReportFault(owner, "a delayed call");
    }
  }
  Prune();
}

void Scheduler::RunEndOfFrame() {
  auto snapshot = routines_;
  for (auto& s : snapshot) {
    if (s->stopped || s->done || s->running || s->wait.kind != Wait::Kind::EndOfFrame) continue;
    if (!Object::IsAlive({s->ownerIndex, s->ownerGeneration})) {
      s->stopped = true;
      s->root = Routine();
      continue;
    }
    Resume(*s);
  }
  Prune();
}

void Scheduler::Prune() {
  std::erase_if(routines_, [](auto& s) { return s->stopped || s->done; });
  std::erase_if(invocations_,
                [](auto& i) { return i.cancelled || !Object::IsAlive(i.owner); });
}

void Scheduler::InvokeLater(ObjectId owner, std::string name, double delay,
                            std::function<void()> call) {
  invocations_.push_back(
      {owner, std::move(name), clock_.gameTime() + std::max(0.0, delay), nextOrder_++, std::move(call)});
}

void Scheduler::CancelInvoke(ObjectId owner, const std::string* name) {
  for (auto& inv : invocations_)
    if (inv.owner == owner && (!name || inv.name == *name)) inv.cancelled = true;
}

bool Scheduler::IsInvoking(ObjectId owner, const std::string& name) const {
  return std::any_of(invocations_.begin(), invocations_.end(), [&](auto& inv) {
    return !inv.cancelled && !inv.taken && inv.owner == owner && inv.name == name && Object::IsAlive(owner);
  });
}

}  // namespace engine
