/*
 * Runs coroutine routines on a behaviour and checks when they resume, how they end and that their
 * frames are freed. Host offers the routines; the tests start them with startRoutine, which runs a
 * routine at once up to its first wait, and then step the driver. Results come back through Host's
 * journal, its ticks counter and alive_, which an Alive object in a routine's frame keeps up to
 * date. An alive_ of 0 after a routine has ended means that its locals were destroyed.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "recorder.h"
#include "support/log_capture.h"
#include "support/runtime_driver.h"

using namespace platform;

namespace {

// Counts how many routine frames are alive: a routine's locals are destroyed
// with it whether it returns, is stopped or ends with its object.
struct Alive {
  explicit Alive(int& count) : count_(count) { ++count_; }
  ~Alive() { --count_; }
  int& count_;
};

class Host : public Behaviour {
 public:
  explicit Host(Journal& journal) : journal_(journal) {}
  // These two marks show in which phase of the frame a routine's own entries fall.
  void update() override { journal_.push_back("update"); }
  void lateUpdate() override { journal_.push_back("late"); }

  Routine waits() {
    journal_.push_back("begin");
    co_await nextFrame();
    journal_.push_back("frame " + std::to_string(runtime().frameCount()));
    co_await endOfFrame();
    journal_.push_back("end of frame " + std::to_string(runtime().frameCount()));
  }

  // resumedAt is kept as a reference across the wait, so the caller's variable must outlive the
  // routine.
  Routine waitSeconds(double seconds, bool real, double& resumedAt) {
    Alive alive(alive_);
    if (real) {
      co_await realSeconds(seconds);
    } else {
      // The full name is needed because the parameter hides the platform's seconds function.
      co_await platform::seconds(seconds);
    }
    resumedAt = real ? runtime().time().unscaledTime() : runtime().time().time();
  }

  // Counts before it waits, so starting it gives one tick and each frame one more: n frames make n
  // + 1. It never returns, so only a stop from outside ends it.
  Routine forever() {
    Alive alive(alive_);
    for (;;) {
      ++ticks;
      co_await nextFrame();
    }
  }

  Routine child(int& steps) {
    Alive alive(alive_);
    ++steps;
    co_await nextFrame();
    ++steps;
  }

  // The two children run one after the other, each with one wait, so the whole takes two frames.
  Routine parent(int& steps) {
    Alive alive(alive_);
    co_await child(steps);
    co_await child(steps);
    journal_.push_back("children done at " + std::to_string(runtime().frameCount()));
  }

  Routine failing() {
    Alive alive(alive_);
    // The wait moves the exception into a later frame; otherwise it would be thrown while
    // startRoutine is still running.
    co_await nextFrame();
    throw std::runtime_error("broken step");
  }

  Routine catching() {
    try {
      co_await failing();
    } catch (const std::exception& error) {
      journal_.push_back(std::string("caught ") + error.what());
    }
  }

  int ticks = 0;
  int alive_ = 0;

 private:
  Journal& journal_;
};

class Routines : public ::testing::Test {
 protected:
  Journal journal;
  Runtime runtime;
  // An eighth of a second is exact in binary, so sums of frames are exact too and the tests can
  // compare times with EXPECT_DOUBLE_EQ.
  RuntimeDriver driver{runtime, 0.125};
  SceneObject& object = runtime.createObject("Host");
  // Depends on the four members above, which must be built first. The journal also has to outlive
  // the runtime that owns this behaviour.
  Host& host = object.addComponent<Host>(journal);
};

TEST_F(Routines, FrameAndEndOfFrameWaitsResumeInTheirPhases) {
  driver.step();
  journal.clear();
  host.startRoutine(host.waits());  // between frames: runs to its first wait at once
  EXPECT_EQ(journal, (Journal{"begin"}));
  driver.step(2);
  // A nextFrame wait resumes after update and before late, an endOfFrame wait after late. The last
  // two entries are a frame that the finished routine no longer touches.
  EXPECT_EQ(journal, (Journal{"begin", "update", "frame 2", "late", "end of frame 2", "update", "late"}));
  EXPECT_EQ(runtime.routines().runningCount(), 0u);
}

TEST_F(Routines, SecondWaitsFollowTheirClock) {
  double scaledAt = -1, realAt = -1;
  runtime.time().setTimeScale(0.5);
  // At half speed 0.5 s of game time takes 8 frames of 0.125 s, while the real-time wait needs 4.
  host.startRoutine(host.waitSeconds(0.5, false, scaledAt));
  host.startRoutine(host.waitSeconds(0.5, true, realAt));
  driver.step(4);
  EXPECT_DOUBLE_EQ(realAt, 0.5);
  EXPECT_LT(scaledAt, 0);  // 0.25 s of scaled time so far
  driver.step(4);
  EXPECT_DOUBLE_EQ(scaledAt, 0.5);
  EXPECT_EQ(host.alive_, 0);
}

TEST_F(Routines, UntilIsCheckedOncePerFrameAndTrueMeansNoWait) {
  bool open = false;
  int checks = 0;
  bool passed = false;
  // The coroutine reaches its captures through the lambda object, which must therefore live as
  // long as the routine. Hence the named variable, not a lambda called on the spot.
  auto gate = [&]() -> Routine {
    co_await until([&] {
      ++checks;
      return open;
    });
    passed = true;
  };
  host.startRoutine(gate());
  driver.step(3);
  EXPECT_FALSE(passed);
  EXPECT_EQ(checks, 4);  // once when awaited, once in each frame
  open = true;
  driver.step();
  EXPECT_TRUE(passed);

  bool immediate = false;
  auto already = [&]() -> Routine {
    co_await until([] { return true; });
    immediate = true;
  };
  host.startRoutine(already());
  // No step was made: a condition that is already true lets the routine run on inside
  // startRoutine.
  EXPECT_TRUE(immediate);
}

TEST_F(Routines, AConditionOwningItsStateKeepsItUntilTheWaitEnds) {
  auto flag = std::make_shared<bool>(false);
  long heldWhileWaiting = 0, heldAfter = 0;
  // Captures flag by reference, which adds no owner, so the counts below see only real copies of
  // the pointer.
  auto gate = [&]() -> Routine {
    auto set = [flag] { return *flag; };  // named: see routine.h
    co_await until(set);
    heldAfter = flag.use_count();
  };
  host.startRoutine(gate());
  heldWhileWaiting = flag.use_count();
  driver.step();
  *flag = true;
  driver.step();
  EXPECT_EQ(heldWhileWaiting, 3);  // ours, the named lambda's, the wait's copy
  EXPECT_EQ(heldAfter, 2);         // the wait's copy went when it ended
  // The routine has finished, and its frame took the named lambda's copy with it.
  EXPECT_EQ(flag.use_count(), 1);
}

TEST_F(Routines, NestedRoutinesRunInsideTheirCallerAndPassExceptionsUp) {
  int steps = 0;
  host.startRoutine(host.parent(steps));
  EXPECT_EQ(steps, 1);
  driver.step(2);
  // The start gives 1. Frame 1 ends the first child and begins the second, making 3, and frame 2
  // brings the last.
  EXPECT_EQ(steps, 4);
  EXPECT_NE(std::find(journal.begin(), journal.end(), "children done at 2"), journal.end());

  host.startRoutine(host.catching());
  driver.step();
  // The exception leaves the inner routine and arrives at the co_await in its caller, where an
  // ordinary catch takes it.
  EXPECT_NE(std::find(journal.begin(), journal.end(), "caught broken step"), journal.end());
  EXPECT_EQ(host.alive_, 0);
}

TEST_F(Routines, AnExceptionEndsTheRoutineWithALogLine) {
  LogCapture log;
  const RoutineHandle handle = host.startRoutine(host.failing());
  driver.step();
  EXPECT_FALSE(host.isRunning(handle));
  // With nobody to catch it, the exception goes to the log and does not escape from the step
  // above.
  EXPECT_TRUE(log.contains("broken step"));
  EXPECT_EQ(host.alive_, 0);
}

TEST_F(Routines, StopByHandleAndWaitForAnother) {
  const RoutineHandle ticking = host.startRoutine(host.forever());
  EXPECT_TRUE(host.isRunning(ticking));
  bool followed = false;
  auto follower = [&]() -> Routine {
    co_await routineEnded(ticking);
    followed = true;
  };
  host.startRoutine(follower());
  driver.step(3);
  // One tick at the start and one in each of three frames.
  EXPECT_EQ(host.ticks, 4);
  host.stopRoutine(ticking);
  EXPECT_FALSE(host.isRunning(ticking));
  EXPECT_EQ(host.alive_, 0);  // its frame is gone at once
  // The stop frees the ticking routine immediately, but the one waiting for its end goes on only
  // in a frame.
  driver.step();
  EXPECT_TRUE(followed);
  EXPECT_EQ(host.ticks, 4);
}

TEST_F(Routines, ARoutineCanStopItself) {
  RoutineHandle self;
  int after = 0;
  auto quitter = [&]() -> Routine {
    Alive alive(host.alive_);
    // Needed before the stop: self is assigned when startRoutine returns, so without this wait the
    // routine would use an empty handle.
    co_await nextFrame();
    host.stopRoutine(self);
    ++after;  // runs on to its next wait, then goes
    co_await nextFrame();
    ++after;
  };
  self = host.startRoutine(quitter());
  driver.step(3);
  EXPECT_EQ(after, 1);
  EXPECT_FALSE(host.isRunning(self));
  EXPECT_EQ(host.alive_, 0);
}

TEST_F(Routines, RoutinesEndWithTheirObject) {
  const RoutineHandle handle = host.startRoutine(host.forever());
  driver.step();
  object.destroy();
  EXPECT_FALSE(runtime.routines().isRunning(handle));
  // Reading host is still valid here, because its teardown waits for the step below; the routine's
  // frame is already gone.
  EXPECT_EQ(host.alive_, 0);
  driver.step();
}

TEST_F(Routines, DeactivationEndsRoutinesForGood) {
  SceneObject& child = runtime.createObject("Child", &object);
  Host& inner = child.addComponent<Host>(journal);
  const RoutineHandle outer = host.startRoutine(host.forever());
  const RoutineHandle nested = inner.startRoutine(inner.forever());
  driver.step();
  // Ends the child's routine as well, although only the parent is switched off.
  object.setActive(false);
  EXPECT_FALSE(host.isRunning(outer));
  EXPECT_FALSE(inner.isRunning(nested));
  object.setActive(true);
  driver.step(2);
  // One tick from the start and one from the single frame before the deactivation.
  EXPECT_EQ(host.ticks, 2);  // no resumption after reactivation
  EXPECT_EQ(inner.ticks, 2);

  object.setActive(false);
  LogCapture log;
  // The refusal shows as a handle that tests false, and alive_ shows that no frame was left
  // behind.
  EXPECT_FALSE(host.startRoutine(host.forever()));  // inactive: not started
  EXPECT_TRUE(log.contains("inactive"));
  EXPECT_EQ(host.alive_ + inner.alive_, 0);
}

TEST_F(Routines, DisablingTheBehaviourAloneKeepsItsRoutines) {
  const RoutineHandle handle = host.startRoutine(host.forever());
  host.setEnabled(false);
  driver.step(2);
  EXPECT_TRUE(host.isRunning(handle));
  // Updates stop for a disabled behaviour, yet its routine ticks on: one at the start and one in
  // each of two frames.
  EXPECT_EQ(host.ticks, 3);
}

TEST_F(Routines, RuntimeGoingAwayFreesSuspendedRoutines) {
  int alive = 0;
  {
    // The block destroys this runtime while both routines are suspended. other refers into it, so
    // its count has to be read before the block ends.
    Runtime local;
    Host& other = local.createObject("Other").addComponent<Host>(journal);
    other.startRoutine(other.forever());
    other.startRoutine(other.forever());
    local.step(0.1);
    alive = other.alive_;
    EXPECT_EQ(alive, 2);
  }
  // ASan reports the frames if they leaked.
}

}  // namespace
