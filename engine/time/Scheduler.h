#pragma once
// Runs routines and delayed calls. Routines belong to a component and stop when its object is
// deactivated or destroyed; delayed calls survive deactivation but not destruction.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/time/Routine.h"

namespace engine {

class Clock;

class Scheduler {
 public:
  explicit Scheduler(Clock& clock) : clock_(clock) {}
  ~Scheduler();

  RoutineHandle Start(Routine routine, ObjectId owner);  // runs it now up to its first wait
  void Stop(const RoutineHandle& handle);
  void StopAll(ObjectId owner);
  void RunDue();         // frame step 5: routines whose wait is over, then delayed calls
  void RunEndOfFrame();  // frame step 7: routines waiting for the end of the frame
  void Clear();

  void InvokeLater(ObjectId owner, std::string name, double delay, std::function<void()> call);
  void CancelInvoke(ObjectId owner, const std::string* name);  // null name: all of the owner's
  bool IsInvoking(ObjectId owner, const std::string& name) const;

  std::size_t routineCount() const { return routines_.size(); }

 private:
  struct Invocation {
    ObjectId owner;
    std::string name;
    double due;
    std::uint64_t order;
    std::function<void()> call;
    bool cancelled = false;
    bool taken = false;  // picked up by the pass running now
  };
  void Resume(RoutineState& s);
  bool Due(const RoutineState& s) const;
  void Prune();

  Clock& clock_;
  std::vector<std::shared_ptr<RoutineState>> routines_;
  std::vector<Invocation> invocations_;
  std::uint64_t nextOrder_ = 0;
};

}  // namespace engine
