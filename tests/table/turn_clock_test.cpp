/*
 * Checks the turn clock's calculations on plain numbers: which mode and limit a game gets, the
 * whole seconds shown, and when a warning falls due. Times are counted in ticks, 60 to a second,
 * so a limit of 2400 is 40 seconds.
 */
#include "table/turn_clock.h"

#include <gtest/gtest.h>

namespace {

TEST(TurnClock, ModeFollowsTheGameAndTheTimeSetting) {
  struct Row {
    bool online, offlineClock;
    int time;
    TimerMode mode;
    int limit;
  };
  // Time 0 switches the clock off in an offline game but still gives an online one 2400 ticks. A
  // clock that is off has the limit -1.
  for (const Row& r :
       {Row{true, false, 0, TimerMode::timerPerMove, 2400}, Row{false, true, 3, TimerMode::timerPerGame, 36000},
        Row{false, true, 1, TimerMode::timerPerMove, 2400}, Row{false, true, 2, TimerMode::timerPerMove, 5400},
        Row{false, true, 0, TimerMode::timerOff, -1}, Row{false, false, 1, TimerMode::timerOff, -1}}) {
    const TimerChoice c = ChooseTimerMode(r.online, r.offlineClock, r.time);
    EXPECT_EQ(c.mode, r.mode) << r.online << r.offlineClock << r.time;
    EXPECT_EQ(c.maxTime, r.limit) << r.online << r.offlineClock << r.time;
  }
}

TEST(TurnClock, ShowsWholeSecondsLeftTruncated) {
  EXPECT_EQ(SecondsLeft(2400, 0), 40);
  EXPECT_EQ(SecondsLeft(2400, 1), 39);  // 2399 ticks left
  EXPECT_EQ(SecondsLeft(2400, 2400), 0);
  // 35941 ticks are left, which is 599.02 seconds, so 599 is shown.
  EXPECT_EQ(SecondsLeft(36000, 59), 599);
}

TEST(TurnClock, WarnsBelowThirtyTwentyAndTenPercent) {
  // A 40-second turn: below 720, 480 and 240 ticks left.
  EXPECT_FALSE(WarningDue(0, 720, 2400));
  EXPECT_TRUE(WarningDue(0, 719, 2400));
  EXPECT_FALSE(WarningDue(1, 480, 2400));
  EXPECT_TRUE(WarningDue(1, 479, 2400));
  EXPECT_FALSE(WarningDue(2, 240, 2400));
  EXPECT_TRUE(WarningDue(2, 239, 2400));
  EXPECT_FALSE(WarningDue(3, 0, 2400)) << "three warnings at most";
}

}  // namespace
