// The hub's usage events through the started app, read back from the event log.
#include <gtest/gtest.h>

#include <climits>

#include "config/globals.h"
#include "shell/hub/usage_upload.h"
#include "shell/match/game_data.h"
#include "shell/settings/prefs.h"
#include "usage_fixture.h"

namespace {

using platform::analytics::Parameters;

class WorldEventsTest : public UsageApp {
 protected:
  // Each test begins in the main menu with the open event already in the log, so the tests filter
  // by name or count from a size taken before. The stored version keeps an update event out.
  void SetUp() override {
    start([](platform::App& a) { a.store().setString("prevs_version", "1.0.0"); });
    ASSERT_TRUE(reachMainMenu());
  }
};

}  // namespace

TEST_F(WorldEventsTest, TheFirstAndSecondMatchEventsFollowTheStoredFlags) {
  struct Case {
    // The first event goes out while its own key is missing. The second also needs
    // FinishFirstGame, so a match that was started but not finished sends nothing.
    std::vector<const char*> stored;
    const char* sent;  // nullptr: nothing
  };
  const Case cases[] = {
      {{}, "StartFirstGame"},
      {{"StartFirstGame"}, nullptr},
      {{"StartFirstGame", "FinishFirstGame"}, "StartSecondGame"},
      {{"StartFirstGame", "FinishFirstGame", "StartSecondGame"}, nullptr},
  };
  for (const Case& c : cases) {
    // All cases run in one app, and a sent event stores its own key, so every case clears the
    // three keys first.
    for (const char* key : {"StartFirstGame", "StartSecondGame", "FinishFirstGame"}) store().deleteKey(key);
    for (const char* key : c.stored) store().setInt(key, 1);
    const std::size_t before = events().size();
    world().multiplayer = true;
    world().UpdateStartStatistics();
    const auto all = events();
    if (!c.sent) {
      EXPECT_EQ(all.size(), before) << c.stored.size();
      continue;
    }
    ASSERT_EQ(all.size(), before + 2) << c.sent;  // to analytics and to attribution
    for (std::size_t i = before; i < all.size(); ++i) {
      EXPECT_EQ(all[i].name, c.sent);
      EXPECT_EQ(all[i].parameters, (Parameters{{"multiplayer", "True"}}));
    }
    // The same event is logged once for each route, analytics first; the checks below rely on that
    // order.
    EXPECT_EQ(all[before].route, "analytics");
    EXPECT_EQ(all[before + 1].route, "attribution");
    EXPECT_EQ(store().getInt(c.sent), 1);
  }
  world().multiplayer = false;
}

TEST_F(WorldEventsTest, GameEventsCarryTheSettingsInOrderAndTheEndEventWhetherTheLocalSeatWon) {
  Prefs::gameSound = 1, Prefs::gameVibrationen = 0, Prefs::gameShowMoves = 1, Prefs::gameAutomaticEnd = 0;
  Prefs::gameAutomaticRoll = 1, Prefs::gamePip = 0, Prefs::chipAnimation = 2;
  // Parameters are compared in order, so this list fixes the sequence as well as the values. The
  // key names differ from the prefs: gamePip goes out as Settings_ShowPointsWin, chipAnimation as
  // Settings_AnimSpeed.
  const Parameters settings = {{"Mode", "Online"},
                               {"Settings_Sounds", "1"},
                               {"Settings_Vibrations", "0"},
                               {"Settings_ShowMoves", "1"},
                               {"Settings_AutoEnd", "0"},
                               {"Settings_AutoRoll", "1"},
                               {"Settings_ShowPointsWin", "0"},
                               {"Settings_AnimSpeed", "2"}};
  world().AddGameEvent(true, true);
  ASSERT_EQ(count("EventGamestarted", "analytics"), 1u);
  EXPECT_EQ(events("EventGamestarted", "attribution")[0].parameters, settings);
  // The local seat plays colour 1, so WinnerColor 1 gives Won as 1 and WinnerColor 0 gives it as
  // 0.
  GameData::player[0].me = true, GameData::player[0].color = 1;
  GameData::player[1].me = false, GameData::player[1].color = 0;
  for (int winner : {1, 0}) {
    world().WinnerColor = winner;
    world().AddGameEvent(false, true);
  }
  const auto ended = events("EventGameended", "analytics");
  ASSERT_EQ(ended.size(), 2u);
  Parameters won = settings, lost = settings;
  // Won comes after all the settings, and only in the end event.
  won.emplace_back("Won", "1");
  lost.emplace_back("Won", "0");
  EXPECT_EQ(ended[0].parameters, won);
  EXPECT_EQ(ended[1].parameters, lost);
}

TEST_F(WorldEventsTest, WithAnalyticsNotUpEventsStillReachAttributionOnly) {
  World::analytics_up = false;
  world().AddGameEvent(true, false);
  EXPECT_EQ(count("EventGamestarted", "analytics"), 0u);
  EXPECT_EQ(count("EventGamestarted", "attribution"), 1u);
  // With false as the last argument the event does not go to attribution, and with analytics down
  // no route is left, so nothing is logged.
  world().AddEvent("custom_low_rating", {}, false);
  EXPECT_EQ(count("custom_low_rating"), 0u);
}

TEST_F(WorldEventsTest, EveryWinCountsAndFromTheSecondOnTheSecondWinEventComesToo) {
  for (int i = 0; i < 3; ++i) world().SendNewEvent(Globals::EVENT_WON);
  world().SendNewEvent(1);  // not a win: nothing
  EXPECT_EQ(count("win_1_game", "attribution"), 3u);
  // The first win sends win_1_game alone, the second and third send both: three of one, two of the
  // other.
  EXPECT_EQ(count("win_2_game", "attribution"), 2u);
  EXPECT_EQ(count("win_1_game", "analytics"), 0u);
  EXPECT_EQ(store().getInt("event_games_won"), 3);
  // One more win would overflow the int, which is undefined in C++, so the count has to stay at
  // its largest value.
  store().setInt("event_games_won", INT_MAX);
  world().SendNewEvent(Globals::EVENT_WON);
  EXPECT_EQ(store().getInt("event_games_won"), INT_MAX);  // saturates
}

TEST_F(WorldEventsTest, OnlyEventsRecordedWhileTheUploadSwitchIsOnAreQueued) {
  auto& uploader = app->analytics().uploader();
  world().AddEvent("qd_null", {{"default", "null"}, {"readyforac", ""}}, true);
  // This event is logged but never joins the queue, not even once the switch is on; hence the
  // count of 1 further down.
  EXPECT_EQ(uploader.queued(), 0u);
  SetUsageUpload(true);
  world().AddEvent("qd_null", {{"default", "null"}, {"readyforac", ""}}, true);
  world().SendNewEvent(Globals::EVENT_WON);  // attribution only: never uploaded
  // AddEvent logs for two routes, but only the analytics one is queued.
  EXPECT_EQ(uploader.queued(), 1u);
  SetUsageUpload(false);
  // Switching off also empties what was waiting.
  EXPECT_EQ(uploader.queued(), 0u);
}

TEST_F(WorldEventsTest, OutsideValuesStayEscapedTextWithinTheBound) {
  // The text opens with a quote, a brace and a line break, which would end a record if written
  // unescaped. Its 20 leading characters and 400 letters make 420, of which the first 256 are
  // kept.
  const std::string reason = "\"}\n{\"name\":\"forged\"," + std::string(400, 'x');
  world().AddEvent("disco", {{"reason", reason}, {"readyforaction", "../../etc/passwd"}}, true);
  const auto disco = events("disco");
  ASSERT_EQ(disco.size(), 2u);
  EXPECT_EQ(disco[0].parameters[0].second, reason.substr(0, 256));
  EXPECT_EQ(disco[0].parameters[1].second, "../../etc/passwd");
  // Had the text broken out of its field, a record with this name could turn up when the log is
  // read back.
  EXPECT_EQ(count("forged"), 0u);
}
