#include "platform/runtime/routine.h"

#include "platform/runtime/frame_time.h"
#include "platform/runtime/routine_scheduler.h"

namespace platform {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
  promise_type& promise = finished.promise();
  if (promise.continuation) {
    if (promise.task) promise.task->leaf = promise.continuation;
    return promise.continuation;
  }
  if (promise.task) promise.task->finished = true;
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
  child.promise().task = parent.promise().task;
  child.promise().continuation = parent;
  if (RoutineTask* task = parent.promise().task) task->leaf = child;
  return child;
}

void Routine::NestedAwaiter::await_resume() {
  if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

void WaitNextFrame::await_suspend(Routine::Handle routine) const noexcept {
  RoutineTask* task = routine.promise().task;
  task->scheduler->suspend(*task, routine, RoutineWait::NextFrame);
}

void WaitEndOfFrame::await_suspend(Routine::Handle routine) const noexcept {
  RoutineTask* task = routine.promise().task;
  task->scheduler->suspend(*task, routine, RoutineWait::EndOfFrame);
}

void WaitSeconds::await_suspend(Routine::Handle routine) const noexcept {
  RoutineTask* task = routine.promise().task;
  const FrameTime& time = task->scheduler->time();
  task->wakeTime = (realTime ? time.unscaledTime() : time.time()) + seconds;
  task->scheduler->suspend(*task, routine, realTime ? RoutineWait::RealSeconds : RoutineWait::ScaledSeconds);
}

void WaitUntil::await_suspend(Routine::Handle routine) {
  RoutineTask* task = routine.promise().task;
  task->condition = std::move(condition);
  task->scheduler->suspend(*task, routine, RoutineWait::Condition);
}

bool WaitForRoutine::await_suspend(Routine::Handle routine) const noexcept {
  RoutineTask* task = routine.promise().task;
  if (!task->scheduler->isRunning(other)) return false;
  task->other = other;
  task->scheduler->suspend(*task, routine, RoutineWait::OtherRoutine);
  return true;
}

}  // namespace platform
