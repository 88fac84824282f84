/*
 * Follows the statistics screen from its sources to its texts and rings, and then out through its
 * exits. The offline counters are read from the app's store, so a test writes them before
 * openStatistics(). The online record comes later, through the callback kept by the services or
 * through World::StatsOk and World::StatsError, which reach the open screen.
 * World::fromResultScreen decides where back leads and is likewise set before opening.
 */
#include "shell/results/statistiken.h"

#include "results_fixture.h"
#include "support/log_capture.h"

namespace {

constexpr const char* kRoot = "Statistic_UI";

class StatistikenTest : public ResultsTest {
 protected:
  void SetUp() override { start(); }
  void openStatistics() {
    world().HideHauptmenu();
    ASSERT_TRUE(driver->load(scenes::Statistic));
    driver->step(2);
  }
};

TEST_F(StatistikenTest, ShowsTheOfflineRecordsWithoutTheBackend) {
  // 3 won and 1 lost make 3 / 4 = 0.75, expected as the text 75 and a ring fill of 0.75.
  app->store().setInt("Offline_Won", 3);
  app->store().setInt("Offline_Lost", 1);
  // Has to exist before the screen opens, because the percentages checked at the end are logged
  // during the opening.
  LogCapture log;
  openStatistics();
  ASSERT_EQ(Statistiken::instance, driver->component<Statistiken>(kRoot));
  EXPECT_EQ(text(kRoot, "Panel/offline/txtwonofflineCell/txtwonoffline"), "3");
  EXPECT_EQ(text(kRoot, "Panel/offline/txtlostofflineCell/txtlostoffline"), "1");
  EXPECT_EQ(text(kRoot, "Panel/offline/wonCircleOfflineTrack/txtwonofflineprozent"), "75");
  EXPECT_FLOAT_EQ(ring(kRoot, "Panel/offline/wonCircleOfflineTrack/wonCircleOffline"), 0.75f);
  // No matches yet: "0" and the sliver.
  EXPECT_EQ(text(kRoot, "Panel/turnier/txtwonofflineturnierCell/txtwonofflineturnier"), "0");
  EXPECT_EQ(text(kRoot, "Panel/turnier/wonCircleOfflineTurnierTrack/txtwonofflineturnierprozent"), "0");
  // A record of 0 games gives the text 0 but a fill of 0.005, so the ring never looks entirely
  // blank.
  EXPECT_FLOAT_EQ(ring(kRoot, "Panel/turnier/wonCircleOfflineTurnierTrack/wonCircleOfflineTurnier"), 0.005f);
  // Online: nothing asked of the backend while logged out; the numbers stay empty.
  EXPECT_FALSE(services->called("GetStatistics"));
  EXPECT_TRUE(shown(kRoot, "Panel/onlinedata"));
  EXPECT_FALSE(shown(kRoot, "Panel/noData"));
  EXPECT_EQ(text(kRoot, "Panel/onlinedata/txtwononlineCell/txtwononline"), "");
  EXPECT_EQ(text(kRoot, "Panel/onlinedata/wonCircleOnlineTrack/txtwononlineprozent"), "");
  // Without an answer the fill is exactly 0 and the percent sign is missing too, which tells an
  // unknown record from one with no wins.
  EXPECT_FLOAT_EQ(ring(kRoot, "Panel/onlinedata/wonCircleOnlineTrack/wonCircleOnline"), 0);
  EXPECT_EQ(text(kRoot, "Panel/onlinedata/wonCircleOnlineTrack/txtwononlineprozentchar"), "");
  EXPECT_EQ(text(kRoot, "Panel/offline/wonCircleOfflineTrack/txtwonofflineprozentchar"), "%");
  EXPECT_TRUE(log.contains("won: 75 0.75"));
  EXPECT_TRUE(log.contains("Turnier won: 0 0.005"));
}

TEST_F(StatistikenTest, TheBackendsAnswerFillsTheOnlineRecord) {
  // Both are needed for a percentage: with the login alone it stays empty, as a later test shows.
  services->loggedIn = services->internet = true;
  openStatistics();
  ASSERT_TRUE(services->called("GetStatistics"));
  ASSERT_TRUE(services->ok);
  // The values are found by name, not by position, and the extra elo entry does no harm. 7 won of
  // 10 gives 70 and a fill of 0.7.
  services->ok({{"losses", 3}, {"wins", 7}, {"elo", 1500}});
  EXPECT_EQ(text(kRoot, "Panel/onlinedata/txtwononlineCell/txtwononline"), "7");
  EXPECT_EQ(text(kRoot, "Panel/onlinedata/txtlostonlineCell/txtlostonline"), "3");
  EXPECT_EQ(text(kRoot, "Panel/onlinedata/wonCircleOnlineTrack/txtwononlineprozent"), "70");
  EXPECT_EQ(text(kRoot, "Panel/onlinedata/wonCircleOnlineTrack/txtwononlineprozentchar"), "%");
  EXPECT_FLOAT_EQ(ring(kRoot, "Panel/onlinedata/wonCircleOnlineTrack/wonCircleOnline"), 0.7f);
}

TEST_F(StatistikenTest, TheHubRoutesAnAnswerWithoutWinsToTheOpenScreen) {
  services->loggedIn = services->internet = true;
  openStatistics();
  // Takes the route through World instead of the kept callback. The missing wins entry counts as
  // 0, so 0 of 2 games gives 0 percent.
  World::StatsOk({{"losses", 2}});
  EXPECT_EQ(text(kRoot, "Panel/onlinedata/txtwononlineCell/txtwononline"), "0");
  EXPECT_EQ(text(kRoot, "Panel/onlinedata/txtlostonlineCell/txtlostonline"), "2");
  EXPECT_EQ(text(kRoot, "Panel/onlinedata/wonCircleOnlineTrack/txtwononlineprozent"), "0");
}

TEST_F(StatistikenTest, AnAnswerWithoutNetworkLeavesTheOnlinePercentageEmpty) {
  services->loggedIn = true;
  openStatistics();
  // 5 of 10 would be 50 percent, yet the text, the sign and the ring stay empty because internet
  // is still false.
  services->ok({{"wins", 5}, {"losses", 5}});
  EXPECT_EQ(text(kRoot, "Panel/onlinedata/wonCircleOnlineTrack/txtwononlineprozent"), "");
  EXPECT_EQ(text(kRoot, "Panel/onlinedata/wonCircleOnlineTrack/txtwononlineprozentchar"), "");
  EXPECT_FLOAT_EQ(ring(kRoot, "Panel/onlinedata/wonCircleOnlineTrack/wonCircleOnline"), 0);
}

TEST_F(StatistikenTest, AFailedReadShowsNoDataAndKeepsTheOfflineValues) {
  services->loggedIn = true;
  app->store().setInt("Offline_Won", 2);
  openStatistics();
  // Begins after the opening, so the message found below can only come from the failed read.
  LogCapture log;
  World::StatsError("ServiceUnavailable");
  EXPECT_TRUE(shown(kRoot, "Panel/noData"));
  EXPECT_FALSE(shown(kRoot, "Panel/onlinedata"));
  EXPECT_EQ(text(kRoot, "Panel/offline/txtwonofflineCell/txtwonoffline"), "2");
  EXPECT_TRUE(log.contains("ServiceUnavailable"));
}

// An answer that comes at once (as without network) is not drawn over by the opening.
class ImmediateAnswer : public RecordingServices {
 public:
  // Fails inside the request itself, while the screen is still opening, and notes no call.
  void GetStatistics(StatisticsAnswer, StatisticsFailure failure) override { failure(""); }
};

TEST_F(StatistikenTest, AnErrorThatComesAtOnceStaysShown) {
  auto immediate = std::make_shared<ImmediateAnswer>();
  immediate->loggedIn = true;
  // Replaces the registration made by start(). It must come before the screen is loaded, since
  // that is when the screen gets its services.
  RegisterResultScenes(app->runtime(), immediate);
  openStatistics();
  EXPECT_TRUE(shown(kRoot, "Panel/noData"));
  EXPECT_FALSE(shown(kRoot, "Panel/onlinedata"));
}

// One way out of the screen: by the back button, or by an accepted invitation when invited is set.
struct WayBack {
  const char* name;
  bool fromResultScreen;
  bool invited;
  const char* opened;  // the scene loaded after it, or none for the main menu
};

TEST_F(StatistikenTest, BackGoesWhereTheScreenWasOpenedFrom) {
  const WayBack ways[] = {
      {"from the profile hub", false, false, scenes::Profil},
      {"from the result screen", true, false, scenes::GameResult},
      {"after an accepted invitation", false, true, nullptr},
  };
  for (const WayBack& way : ways) {
    SCOPED_TRACE(way.name);
    // Written in every round, so the true of the second case does not reach the invitation case,
    // where it would keep the screen open.
    world().fromResultScreen = way.fromResultScreen;
    openStatistics();
    if (way.invited) World::Invited();
    else press(kRoot, "Panel/btnBack");
    driver->step(3);
    EXPECT_FALSE(loaded(scenes::Statistic));
    if (way.opened) {
      EXPECT_TRUE(loaded(way.opened));
      // The opened scene is removed again so that the next round starts from the same state and
      // its check cannot be met by a leftover.
      driver->unload(way.opened);
    } else {
      EXPECT_TRUE(world().in_mainmenu);
    }
    driver->step(2);
  }
}

TEST_F(StatistikenTest, AnInvitationFromTheResultScreensWayIsDropped) {
  // The flag makes the difference: the same Invited() call leads to the main menu without it, but
  // here the screen stays and the waiting room is forgotten.
  world().fromResultScreen = true;
  services->room = "Friend's room";
  openStatistics();
  World::Invited();
  driver->step();
  EXPECT_TRUE(loaded(scenes::Statistic));
  EXPECT_TRUE(services->called("ForgetInvitation"));
  EXPECT_TRUE(services->room.empty());
}

TEST_F(StatistikenTest, BackKeyRunsTheScreensBack) {
  // With the flag set the two possible targets differ, so the loaded scene shows which handler
  // took the key.
  world().fromResultScreen = true;
  openStatistics();
  driver->pressBack();
  driver->step(3);
  EXPECT_FALSE(loaded(scenes::Statistic));
  EXPECT_TRUE(loaded(scenes::GameResult));  // the hub's table alone would have opened the profile hub
}

}  // namespace
