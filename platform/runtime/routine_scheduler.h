#pragma once
// Keeps the started routines of one runtime and resumes them in the frame
// phases the runtime calls: frame waits after update(), end-of-frame waits
// after lateUpdate(). Routines resume in the order they were started.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/runtime/routine.h"

namespace platform {

class Behaviour;
class FrameTime;

enum class RoutineWait { None, NextFrame, EndOfFrame, ScaledSeconds, RealSeconds, Condition, OtherRoutine };

struct RoutineTask {
  std::uint64_t id = 0;
  Routine root;                  // owns the outermost coroutine frame
  std::coroutine_handle<> leaf;  // the innermost suspended routine, resumed next
  const Behaviour* owner = nullptr;
  RoutineScheduler* scheduler = nullptr;
  RoutineWait wait = RoutineWait::None;
  double wakeTime = 0;
  std::function<bool()> condition;
  RoutineHandle other;
  std::uint64_t waitFrame = 0;     // frame in which the wait began
  std::uint64_t waitSequence = 0;  // order of the wait, for end-of-frame snapshots
  bool running = false;
  bool finished = false;
  bool stopped = false;
};

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const FrameTime& time) : time_(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine up to its first wait; an empty handle when it ended there.
  RoutineHandle start(Routine routine, const Behaviour* owner);
  void stop(RoutineHandle handle);
  void stopAllOwnedBy(const Behaviour* owner);
  bool isRunning(RoutineHandle handle) const;
  std::size_t runningCount() const;

  // Frame phases.
  void resumeFrameWaits();
  void resumeEndOfFrameWaits();

  // Called by the waits.
  void suspend(RoutineTask& task, std::coroutine_handle<> leaf, RoutineWait wait);
  const FrameTime& time() const { return time_; }

 private:
  void resume(RoutineTask& task);
  void release(RoutineTask& task);
  bool due(const RoutineTask& task) const;
  void compact();

  const FrameTime& time_;
  std::vector<std::unique_ptr<RoutineTask>> tasks_;  // start order
  std::unordered_map<std::uint64_t, RoutineTask*> byId_;
  std::uint64_t nextId_ = 1;
  std::uint64_t nextWaitSequence_ = 1;
  int phaseDepth_ = 0;
};

}  // namespace platform
