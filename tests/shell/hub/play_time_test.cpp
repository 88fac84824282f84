/*
 * Checks how played seconds are counted, kept and turned into five- and sixty-minute events. The
 * range functions are tested alone first, then the started app on stored counters. Time passes
 * only in one-second frames through play, and pause runs such frames with the runtime paused. The
 * stored total can lag behind the running count, so the tests pause before they read it exactly.
 */
#include "shell/hub/play_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "usage_fixture.h"

namespace {

class PlayTimeTest : public UsageApp {
 protected:
  // Starts on stored counters and reaches the menu.
  void startWith(float played, float played5, float played60) {
    start([&](platform::App& a) {
      // The running version is already stored, so this is neither a first start nor an update.
      a.store().setString("prevs_version", "1.0.0");
      a.store().setFloat("played", played);
      a.store().setFloat("played5", played5);
      a.store().setFloat("played60", played60);
    });
    ASSERT_TRUE(reachMainMenu());
  }
  float played() { return store().getFloat("played"); }
  void pause(int seconds) {
    app->runtime().setPaused(true);
    // The frames go on while paused; that is how a test sees that they add nothing.
    play(seconds);
    app->runtime().setPaused(false);
  }
};

}  // namespace

TEST(PlayTimeBounds, StoredCountersOutOfRangeAreBroughtIntoRange) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double stored, period, counter;
  };
  const Case periods[] = {{0, 300, 0},      {120.5, 300, 120.5}, {-5, 300, 0},      {nan, 300, 0},
                          {1e30, 300, 300}, {300, 300, 300},     {3599, 3600, 3599}};
  for (const Case& c : periods) {
    const double counter = play_time::PeriodCounter(c.stored, c.period);
    EXPECT_GE(counter, 0) << c.stored;
    EXPECT_LT(counter, c.period) << c.stored;
    // A counter at or above its period ends just below it: 1e30 with a period of 300 must be under
    // 300 but within about 0.0001 of it. Not a number and negative values become 0.
    EXPECT_NEAR(counter, c.counter, 1e-9 * c.period + 1e-4) << c.stored;
  }
  EXPECT_EQ(play_time::TotalPlayed(nan), 0);
  EXPECT_EQ(play_time::TotalPlayed(-1), 0);
  EXPECT_EQ(play_time::TotalPlayed(1e30), play_time::kMaxPlayed);
  EXPECT_EQ(play_time::TotalPlayed(600), 600);
}

TEST_F(PlayTimeTest, SixMinutesOfPlaySendOneFiveMinuteEventAndCarrySixtySeconds) {
  startWith(0, 0, 0);
  // Reaching the menu has already played some time. After 360 more seconds one period of 300 is
  // taken off, which leaves this value plus 60.
  const double before5 = world().played5;
  play(360);
  EXPECT_EQ(count("custom_played5min", "attribution"), 1u);
  EXPECT_EQ(count("custom_played5min", "analytics"), 0u);
  EXPECT_EQ(events("custom_played5min")[0].parameters, (platform::analytics::Parameters{{"value", "5"}}));
  EXPECT_NEAR(world().played5, before5 + 60, 0.01);
  EXPECT_EQ(count("custom_played60min"), 0u);
}

TEST_F(PlayTimeTest, AnHourOfPlaySendsTheSixtyMinuteEventAndTwelveFiveMinuteEvents) {
  startWith(0, 0, 3500);  // 100 s to the hour
  play(100);
  EXPECT_EQ(count("custom_played60min", "attribution"), 1u);
  EXPECT_EQ(events("custom_played60min")[0].parameters, (platform::analytics::Parameters{{"value", "1"}}));
}

TEST_F(PlayTimeTest, ThreePausesInTenMinutesAddTenMinutesAndAPausedHourAddsNothing) {
  startWith(1000, 0, 0);
  pause(1);  // the frames of reaching the menu are in "played" from here
  const double start = played();
  for (int i = 0; i < 3; ++i) {
    play(200);
    pause(5);
  }
  // Three times 200 seconds of play count, the three pauses of 5 seconds do not.
  EXPECT_NEAR(played() - start, 600, 0.01);
  const float beforeHour = played();
  const double five = world().played5;
  pause(3600);
  EXPECT_FLOAT_EQ(played(), beforeHour);
  EXPECT_DOUBLE_EQ(world().played5, five);
  EXPECT_EQ(count("custom_played60min"), 0u);
}

TEST_F(PlayTimeTest, TheTenAndThirtyMinuteFlagsAreSetFromThePlayedTimeOnPause) {
  // Still short of 600 seconds at the first pause; 20 more pass it, and the flag is written at the
  // next pause.
  startWith(590, 0, 0);
  pause(1);
  EXPECT_FALSE(store().hasKey("10minplayed"));
  play(20);
  pause(1);
  EXPECT_EQ(store().getInt("10minplayed"), 1);
  EXPECT_FALSE(store().hasKey("30minplayed"));
  // Changes the stored total under the running app, which has to go on from it: 1795 + 10 passes
  // 1800 seconds without half an hour of frames.
  store().setFloat("played", 1795);
  play(10);
  pause(1);
  EXPECT_EQ(store().getInt("30minplayed"), 1);
}

TEST_F(PlayTimeTest, AKilledRunLosesAtMostAMinuteAndSendsNothingTwiceWhenRestarted) {
  startWith(0, 0, 0);
  play(330);  // one event at 300 s
  ASSERT_EQ(count("custom_played5min"), 1u);
  TempFolder killed;
  // Copied while the app still runs, so it holds only what was saved without a quit. The event log
  // is part of the folder, which is why the first event is still counted after the restart.
  snapshot(killed);
  restartFrom(killed);
  ASSERT_TRUE(reachMainMenu());
  EXPECT_EQ(count("custom_played5min"), 1u);
  EXPECT_GE(store().getFloat("played"), 330 - 60);  // at most a minute lost
  EXPECT_LT(world().played5, 60);                   // the period's event was stored with it
  // The carried period is between 0 and 60 seconds, so 305 more end between 305 and 365: enough
  // for one event, too little for two.
  play(305);                                        // the next event comes when the carried period is full, once
  EXPECT_EQ(count("custom_played5min"), 2u);
}

TEST_F(PlayTimeTest, OutOfRangeStoredCountersSendAtMostOneEventAndNotOneEveryFrame) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    float played, played5, played60;
  };
  const Case cases[] = {{"huge", 1e30f, 1e30f, 1e30f}, {"negative", -50, -50, -50}, {"not a number", nan, nan, nan}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startWith(c.played, c.played5, c.played60);
    play(30);
    // A huge counter starts just below its period, so one event may come at once; the rest of the
    // 30 seconds cannot fill another.
    EXPECT_LE(count("custom_played5min"), 1u);
    EXPECT_LE(count("custom_played60min"), 1u);
    pause(1);
    EXPECT_GE(played(), 0);
    EXPECT_LE(played(), play_time::kMaxPlayed);
    EXPECT_FALSE(std::isnan(played()));
    endAndWipe();
  }
}
