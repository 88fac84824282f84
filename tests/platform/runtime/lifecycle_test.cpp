/*
 * Checks when a Runtime calls its behaviours, from awake to destroy, and how activation,
 * destruction, exceptions, pause and quit change that. Recorder components write their callbacks
 * as "object:callback" into the fixture's one journal, which a test compares whole or filters by
 * object with only. A Recorder given false leaves out update and late, which keeps long runs
 * readable. Tests often clear the journal between phases, so the expected lists then hold just
 * what came after. The last two tests turn to the clock: frame deltas and the local date.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "recorder.h"
#include "support/log_capture.h"
#include "support/runtime_driver.h"

using namespace platform;

namespace {

// Members go in reverse order of declaration, so changing their order here would let teardown
// write into a dead journal.
class Lifecycle : public ::testing::Test {
 protected:
  Journal journal;  // outlives the runtime, whose teardown still writes to it
  Runtime runtime;
  RuntimeDriver driver{runtime};
};

TEST_F(Lifecycle, SceneObjectsGetTheirCallbacksInTheDocumentedOrder) {
  SceneObject* seenByAwake = nullptr;
  runtime.registerScene("Main", [&](Scene& scene) {
    SceneObject& parent = scene.createObject("A");
    auto& recorder = parent.addComponent<Recorder>(journal);
    // Made later in the builder, but already there when awake runs.
    recorder.onAwake = [&](Recorder& self) { seenByAwake = self.runtime().find("A/B"); };
    runtime.createObject("B", &parent).addComponent<Recorder>(journal);
  });
  ASSERT_TRUE(driver.load("Main"));
  EXPECT_NE(seenByAwake, nullptr);
  // Awake and enable run in pairs, object by object; then each later phase passes over both
  // objects before the next begins.
  EXPECT_EQ(journal, (Journal{"A:awake", "A:enable", "B:awake", "B:enable", "A:start", "B:start", "A:update",
                              "B:update", "A:late", "B:late"}));

  journal.clear();
  // Only A is destroyed by hand; B goes with it as its child.
  driver.find("A")->destroy();
  EXPECT_TRUE(driver.find("A") == nullptr && driver.find("A/B") == nullptr);  // gone at once
  driver.step();
  // No frame callbacks once destroyed; parents before children at the end of the frame.
  EXPECT_EQ(journal, (Journal{"A:disable", "A:destroy", "B:disable", "B:destroy"}));
}

TEST_F(Lifecycle, ObjectsMadeDuringUpdateStartInTheNextFrame) {
  SceneObject& maker = runtime.createObject("Maker");
  auto& recorder = maker.addComponent<Recorder>(journal, false);
  recorder.onUpdate = [&](Recorder& self) {
    // Made in frame 2 of 3, the object gets exactly one update. Had it started in the frame that
    // made it, there would be two.
    if (self.runtime().frameCount() == 2) self.runtime().createObject("Made").addComponent<Recorder>(journal);
  };
  driver.step(3);
  EXPECT_EQ(only(journal, "Made"), (Journal{"Made:awake", "Made:enable", "Made:start", "Made:update", "Made:late"}));
}

TEST_F(Lifecycle, DeactivationReachesChildrenAndStartRunsOnce) {
  SceneObject& parent = runtime.createObject("P");
  parent.addComponent<Recorder>(journal, false);
  SceneObject& child = runtime.createObject("C", &parent);
  child.addComponent<Recorder>(journal, false);
  SceneObject& hidden = runtime.createObject("H", &parent);
  // Switched off before its Recorder is added, so the component first wakes when the object is
  // activated below.
  hidden.setActive(false);
  hidden.addComponent<Recorder>(journal, false);  // no awake while inactive
  driver.step();
  journal.clear();

  parent.setActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  // activeSelf is the object's own switch and does not change with the parent; activeInHierarchy
  // also takes the parents into account.
  EXPECT_TRUE(child.activeSelf());
  parent.setActive(true);
  hidden.setActive(true);
  driver.step();
  // P and C are enabled again without a second start, while H runs through awake, enable and start
  // for the first time.
  EXPECT_EQ(journal, (Journal{"P:disable", "C:disable", "P:enable", "C:enable", "H:awake", "H:enable", "H:start"}));
}

TEST_F(Lifecycle, DisabledBehaviourSkipsFramesAndStartsWhenEnabled) {
  SceneObject& object = runtime.createObject("X");
  auto& recorder = object.addComponent<Recorder>(journal);
  // Awake and enable have already run inside addComponent, which is why a disable follows them in
  // the journal. Start has not, and waits until the behaviour is enabled.
  recorder.setEnabled(false);
  driver.step(2);
  EXPECT_EQ(journal, (Journal{"X:awake", "X:enable", "X:disable"}));
  journal.clear();
  recorder.setEnabled(true);
  driver.step();
  EXPECT_EQ(journal, (Journal{"X:enable", "X:start", "X:update", "X:late"}));
}

TEST_F(Lifecycle, DestroyingDuringUpdateIsSafe) {
  SceneObject& first = runtime.createObject("First");
  SceneObject& second = runtime.createObject("Second");
  second.addComponent<Recorder>(journal, false);
  first.addComponent<Recorder>(journal, false).onUpdate = [&](Recorder& self) {
    second.destroy();
    // Teardown waits for the end of the frame, so self and this running callback stay valid after
    // the call, and the second destroy still has an object to act on.
    self.object().destroy();
    self.object().destroy();  // twice is harmless
  };
  driver.step();
  // Second was added first, so it updated before First destroyed it: its
  // teardown still comes at the end of the same frame.
  EXPECT_EQ(runtime.objects().size(), 0u);
  EXPECT_EQ(only(journal, "Second").back(), "Second:destroy");
  EXPECT_EQ(only(journal, "First").back(), "First:destroy");
}

TEST_F(Lifecycle, ObjectDestroyedBeforeItsTurnGetsNoUpdate) {
  SceneObject& killer = runtime.createObject("Killer");
  SceneObject& victim = runtime.createObject("Victim");
  victim.addComponent<Recorder>(journal);
  driver.step();
  journal.clear();
  // Killer's recorder is newer than Victim's, but starts run ahead of the frame's updates, so
  // Victim is destroyed before its update comes up.
  killer.addComponent<Recorder>(journal, false).onStart = [&](Recorder&) { victim.destroy(); };
  driver.step();
  EXPECT_EQ(only(journal, "Victim"), (Journal{"Victim:disable", "Victim:destroy"}));
}

TEST_F(Lifecycle, AnExceptionInACallbackEndsOnlyThatCall) {
  runtime.registerScene("Broken", [](Scene& scene) {
    scene.createObject("Half");
    throw std::runtime_error("builder broke");
  });
  SceneObject& faulty = runtime.createObject("Faulty");
  // Throws in every frame, yet Healthy must miss none of its own calls.
  faulty.addComponent<Recorder>(journal, false).onUpdate = [](Recorder&) { throw std::runtime_error("update broke"); };
  runtime.createObject("Healthy").addComponent<Recorder>(journal);
  // Has to exist before the load, as the builder's exception is logged while the scene loads.
  LogCapture log;
  // A builder that throws does not make the load fail. Loading takes two of the three frames
  // counted below, and the step is the third.
  ASSERT_TRUE(driver.load("Broken"));
  driver.step();
  EXPECT_TRUE(log.contains("Exception in update of Faulty: update broke"));
  EXPECT_TRUE(log.contains("Exception in scene builder of Broken: builder broke"));
  EXPECT_NE(driver.find("Half"), nullptr);                 // what the builder made before it failed stays
  EXPECT_EQ(only(journal, "Healthy").size(), 3u + 3 * 2);  // awake, enable, start; three frames of update and late
}

TEST_F(Lifecycle, PauseAndQuitReachActiveBehaviours) {
  runtime.createObject("On").addComponent<Recorder>(journal, false);
  SceneObject& off = runtime.createObject("Off");
  off.addComponent<Recorder>(journal, false);
  // Off has had its awake and enable by now. Inactive, it hears no pause, resume or quit, and no
  // second disable, but its destroy still comes.
  off.setActive(false);
  int pauseHooks = 0, quitHooks = 0;
  runtime.addPauseHook([&](bool) { ++pauseHooks; });
  runtime.addQuitHook([&] { ++quitHooks; });
  driver.step();
  journal.clear();
  runtime.setPaused(true);
  runtime.setPaused(true);  // no change, no second call
  runtime.setPaused(false);
  // No step follows: the quit callbacks, the hook and the teardown of all objects have happened
  // when this returns.
  runtime.requestQuit();
  EXPECT_TRUE(runtime.hasQuit());
  EXPECT_EQ(journal, (Journal{"On:pause", "On:resume", "On:quit", "On:disable", "On:destroy", "Off:destroy"}));
  // Hooks run once for each real change, here one pause and one resume.
  EXPECT_EQ(pauseHooks, 2);
  EXPECT_EQ(quitHooks, 1);
}

TEST_F(Lifecycle, DeltaIsCappedAfterALongGapAndFollowsTheTimeScale) {
  runtime.step(0.02);
  runtime.time().setTimeScale(0.5);
  // The scale slows game time only: 0.02 s of real time counts as 0.01.
  runtime.step(0.02);
  EXPECT_DOUBLE_EQ(runtime.time().deltaTime(), 0.01);
  EXPECT_DOUBLE_EQ(runtime.time().unscaledDeltaTime(), 0.02);
  runtime.setPaused(true);
  runtime.setPaused(false);
  runtime.step(3600.0);  // an hour in the background
  EXPECT_DOUBLE_EQ(runtime.time().unscaledDeltaTime(), runtime.time().maximumDelta());
  // The unscaled sum is 0.02 + 0.02 plus the capped delta; the scaled sum is 0.02 + 0.01 plus half
  // of it, as the scale is still 0.5.
  EXPECT_NEAR(runtime.time().unscaledTime(), 0.04 + runtime.time().maximumDelta(), 1e-9);
  EXPECT_NEAR(runtime.time().time(), 0.03 + runtime.time().maximumDelta() / 2, 1e-9);
  EXPECT_EQ(runtime.frameCount(), 3u);
}

TEST_F(Lifecycle, LocalDateComesFromTheClock) {
  // std::tm counts years from 1900 and months from 0, so 1 is February, while LocalDateTime gives
  // February as 2.
  std::tm when{};
  when.tm_year = 2024 - 1900;
  when.tm_mon = 1;
  when.tm_mday = 29;
  when.tm_hour = 13;
  when.tm_min = 5;
  // Lets mktime work out daylight saving itself; a wrong fixed value could shift the hour. mktime
  // and localNow both use local time, so the machine's time zone does not matter.
  when.tm_isdst = -1;
  const auto point = std::chrono::system_clock::from_time_t(std::mktime(&when));
  runtime.time().setClock([&] { return point; });
  const LocalDateTime now = runtime.time().localNow();
  EXPECT_EQ(now.year, 2024);
  EXPECT_EQ(now.month, 2);
  EXPECT_EQ(now.day, 29);
  EXPECT_EQ(now.hour, 13);
  EXPECT_EQ(now.minute, 5);
  EXPECT_EQ(now.weekday, 4);  // a Thursday
  // Counted from 1: 31 days of January and 29 of February make 60, where tm_yday would say 59.
  EXPECT_EQ(now.dayOfYear, 60);
}

}  // namespace
