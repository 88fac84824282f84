#pragma once
// Multi-frame routines: C++20 coroutines that a behaviour starts and that the
// runtime resumes once per frame. A routine is a function returning Routine
// that waits with co_await:
//
//   Routine Blink::flash() {
//     co_await nextFrame();              // the next frame, after update()
//     co_await seconds(0.5);             // scaled time (follows the time scale)
//     co_await realSeconds(0.5);         // unscaled time
//     co_await endOfFrame();             // after lateUpdate, before destroys
//     co_await until([this] { return ready_; });  // checked once per frame
//     co_await fadeOut();                // another Routine, run to its end here
//   }
//   handle = startRoutine(flash());
//
// A started routine runs at once up to its first wait. It ends when it returns,
// when it is stopped, or when its behaviour's object is destroyed or
// deactivated (a routine does not resume when the object is active again).
// An exception that leaves a routine ends it with a log line.
//
// A g++ 12 fault: a lambda or brace-built aggregate that owns something (a
// capture by value of a shared_ptr, a string ...) written as a temporary inside
// a co_await expression is destroyed twice. Capture by reference there, or
// name the lambda first:
//   auto done = [request] { return request->isDone(); };
//   co_await until(done);
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace platform {

class RoutineScheduler;
struct RoutineTask;

// Names a started routine; stays valid (and reads as not running) after it ends.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle finished) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    RoutineTask* task = nullptr;
    std::coroutine_handle<> continuation;  // the routine that awaits this one
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  // Awaiting a routine runs it inside the awaiting one; its waits are the
  // caller's waits and an exception it ends with comes out of the co_await.
  struct NestedAwaiter {
    Handle child;
    bool await_ready() noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume();
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  ~Routine();
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;

  explicit operator bool() const { return static_cast<bool>(handle_); }
  NestedAwaiter operator co_await() && noexcept { return {handle_}; }

 private:
  friend class RoutineScheduler;
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

// Waits. Each is awaited inside a Routine only.
struct WaitNextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const noexcept;
  void await_resume() const noexcept {}
};

// The waits have constructors (they are no aggregates) for the fault above.
struct WaitSeconds {
  WaitSeconds(double waitSeconds, bool onRealTime) : seconds(waitSeconds), realTime(onRealTime) {}
  double seconds;
  bool realTime;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitUntil {
  explicit WaitUntil(std::function<bool()> check) : condition(std::move(check)) {}
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }  // already true: no wait at all
  void await_suspend(Routine::Handle routine);
  void await_resume() const noexcept {}
};

struct WaitForRoutine {
  explicit WaitForRoutine(RoutineHandle routine) : other(routine) {}
  RoutineHandle other;
  bool await_ready() const noexcept { return !other; }
  bool await_suspend(Routine::Handle routine) const noexcept;  // false: it has ended, go on
  void await_resume() const noexcept {}
};

inline WaitNextFrame nextFrame() { return {}; }
inline WaitEndOfFrame endOfFrame() { return {}; }
inline WaitSeconds seconds(double scaledSeconds) { return {scaledSeconds, false}; }
inline WaitSeconds realSeconds(double unscaledSeconds) { return {unscaledSeconds, true}; }
inline WaitUntil until(std::function<bool()> condition) { return WaitUntil(std::move(condition)); }
// Waits until a separately started routine has ended (at once when it has).
inline WaitForRoutine routineEnded(RoutineHandle other) { return WaitForRoutine(other); }

}  // namespace platform
