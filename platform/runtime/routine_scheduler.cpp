#include "platform/runtime/routine_scheduler.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/runtime/frame_time.h"

namespace platform {

RoutineScheduler::~RoutineScheduler() {
  ++phaseDepth_;  // no compaction while the frames go
  for (std::size_t i = 0; i < tasks_.size(); ++i) {
    tasks_[i]->stopped = true;
    Routine frames = std::move(tasks_[i]->root);
  }
}

RoutineHandle RoutineScheduler::start(Routine routine, const Behaviour* owner) {
  if (!routine) return {};
  auto task = std::make_unique<RoutineTask>();
  task->id = nextId_++;
  task->owner = owner;
  task->scheduler = this;
  task->leaf = routine.handle_;
  routine.handle_.promise().task = task.get();
  task->root = std::move(routine);
  RoutineTask& started = *task;
  byId_[started.id] = &started;
  tasks_.push_back(std::move(task));
  const RoutineHandle handle{started.id};
  resume(started);
  return isRunning(handle) ? handle : RoutineHandle{};
}

void RoutineScheduler::stop(RoutineHandle handle) {
  auto found = byId_.find(handle.id);
  if (found == byId_.end()) return;
  RoutineTask& task = *found->second;
  if (task.stopped || task.finished) return;
  task.stopped = true;
  // A routine that stops itself (or is stopped while it runs) is released once it has suspended.
  if (!task.running) release(task);
}

void RoutineScheduler::stopAllOwnedBy(const Behaviour* owner) {
  for (std::size_t i = 0; i < tasks_.size(); ++i)
    if (tasks_[i]->owner == owner) stop({tasks_[i]->id});
}

bool RoutineScheduler::isRunning(RoutineHandle handle) const {
  auto found = byId_.find(handle.id);
  return found != byId_.end() && !found->second->stopped && !found->second->finished;
}

std::size_t RoutineScheduler::runningCount() const {
  return static_cast<std::size_t>(
      std::count_if(tasks_.begin(), tasks_.end(), [](const auto& task) { return !task->stopped && !task->finished; }));
}

void RoutineScheduler::suspend(RoutineTask& task, std::coroutine_handle<> leaf, RoutineWait wait) {
  task.leaf = leaf;
  task.wait = wait;
  task.waitFrame = time_.frameCount();
  task.waitSequence = nextWaitSequence_++;
}

void RoutineScheduler::resume(RoutineTask& task) {
  task.wait = RoutineWait::None;
  task.condition = nullptr;
  task.running = true;
  task.leaf.resume();
  task.running = false;
  if (task.finished) {
    if (std::exception_ptr error = task.root.handle_.promise().error) {
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        log::write(log::Level::Error, std::string("Routine ended by an exception: ") + e.what());
      } catch (...) {
        log::write(log::Level::Error, "Routine ended by an exception");
      }
    }
    release(task);
  } else if (task.stopped) {
    release(task);
  }
}

void RoutineScheduler::release(RoutineTask& task) {
  // Destroying the frames runs the destructors of the routine's locals, which
  // may stop other routines: the task list is compacted only afterwards.
  ++phaseDepth_;
  {
    Routine frames = std::move(task.root);
    task.leaf = {};
    task.condition = nullptr;
  }
  --phaseDepth_;
  if (phaseDepth_ == 0) compact();
}

bool RoutineScheduler::due(const RoutineTask& task) const {
  if (task.stopped || task.finished || task.running) return false;
  if (task.waitFrame >= time_.frameCount()) return false;  // never in the frame the wait began
  switch (task.wait) {
    case RoutineWait::NextFrame: return true;
    case RoutineWait::ScaledSeconds: return time_.time() >= task.wakeTime;
    case RoutineWait::RealSeconds: return time_.unscaledTime() >= task.wakeTime;
    case RoutineWait::Condition: return task.condition && task.condition();
    case RoutineWait::OtherRoutine: return !isRunning(task.other);
    case RoutineWait::EndOfFrame:
    case RoutineWait::None: return false;
  }
  return false;
}

void RoutineScheduler::resumeFrameWaits() {
  ++phaseDepth_;
  const std::size_t count = tasks_.size();  // routines started during this phase wait for the next frame
  for (std::size_t i = 0; i < count; ++i) {
    RoutineTask& task = *tasks_[i];
    if (due(task)) resume(task);
  }
  --phaseDepth_;
  if (phaseDepth_ == 0) compact();
}

void RoutineScheduler::resumeEndOfFrameWaits() {
  ++phaseDepth_;
  const std::uint64_t before = nextWaitSequence_;  // a wait begun during this phase is for the next frame's end
  const std::size_t count = tasks_.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineTask& task = *tasks_[i];
    if (task.wait == RoutineWait::EndOfFrame && task.waitSequence < before && !task.stopped && !task.finished &&
        !task.running)
      resume(task);
  }
  --phaseDepth_;
  if (phaseDepth_ == 0) compact();
}

void RoutineScheduler::compact() {
  auto ended = [](const std::unique_ptr<RoutineTask>& task) {
    return (task->stopped || task->finished) && !task->running;
  };
  for (const auto& task : tasks_)
    if (ended(task)) byId_.erase(task->id);
  std::erase_if(tasks_, ended);
}

}  // namespace platform
