/*
 * Starts matches through the game loader or the relay manager and checks the configuration record
 * they produce: clock, seats, cube, seed and bot fields. Offline tests set the preferences first,
 * start, and then read the record from the running simulation's frame. Tests that play several
 * matches return to the main menu and wait for the loader before the next start. The online test
 * reads the record from its container instead, because no simulation gets going there.
 */
#include "online/relay_manager.h"

#include <gtest/gtest.h>

#include "simulation/editor_assets.h"
#include "table_fixture.h"

namespace {

class StartRecord : public TableTest {
 protected:
  void SetUp() override { startApp(); }
  RelayManager& relay() { return *RelayManager::Instance(); }
  Vestra::RuntimeConfigContainer& container() { return *world().runtimeConfigContainer.get(); }
  // Dereferences the frame, which is null while no simulation runs, so call it only after a
  // successful start.
  const sim::RuntimeConfig& started() { return frame()->runtimeConfig(); }
  void startOffline() {
    GameLoader::Instance()->Load(false, false, 0, false);
    ASSERT_TRUE(waitForStart());
  }
};

struct ClockCase {
  const char* name;
  int kiAktiv;
  int time;
  // Counted at 60 to the second, with -1 for no clock: 40 seconds give 2400, 90 give 5400 and 600
  // give 36000.
  int maxTime;
  bool timePerGame;
  bool usesTimer;
};

TEST_F(StartRecord, WritesTheTurnClockIntoTheRecordAndThePlayTurnConfiguration) {
  const ClockCase cases[] = {
      {"AgainstTheComputer", 1, 2, -1, false, false},      {"HotSeatWithoutClock", 0, 0, -1, false, false},
      {"HotSeat40SecondsATurn", 0, 1, 2400, false, true},  {"HotSeat90SecondsATurn", 0, 2, 5400, false, true},
      {"HotSeat600SecondsAGame", 0, 3, 36000, true, true},
  };
  for (const ClockCase& c : cases) {
    // Level 0 seats the computer and -1 makes it a hot-seat game. In the first case a time is
    // chosen and still no clock may result.
    setUpMatch(c.kiAktiv == 1 ? 0 : -1, false);
    // Has to follow setUpMatch, which sets the time back to 0.
    Prefs::time_ = c.time;
    startOffline();
    EXPECT_EQ(started().MaxTime, c.maxTime) << c.name;
    EXPECT_EQ(started().TimePerGame, c.timePerGame) << c.name;
    const sim::TurnConfig* turn = relay().Runner().assets().find<sim::TurnConfig>(sim::EditorAssets::PlayTurnConfig);
    ASSERT_NE(turn, nullptr);
    EXPECT_EQ(turn->UsesTimer, c.usesTimer) << c.name;
    EXPECT_EQ(frame()->global().MaxTime, c.maxTime) << c.name;
    board().onBackToMainmenu();
    // The next round loads a new match, so the menu must be up and the loader ready before it
    // begins.
    ASSERT_TRUE(driver->loop().runUntil([&] { return world().in_mainmenu && GameLoader::ready; }, 200));
  }
}

// The match start picks the runner; the table's listeners and the assets
// stay with the relay manager across the change, so the table hears the
// match either way.
TEST_F(StartRecord, TheMatchStartPicksTheSyncTestRunnerWhenAskedAndTheTableHearsTheMatchOnIt) {
  // Going there, back and there again covers a change of runner in both directions within one app.
  for (bool syncTest : {true, false, true}) {
    SCOPED_TRACE(syncTest);
    setUpMatch(0, false);
    // Set before the start, since that is when the runner is chosen.
    relay().syncTestOffline = syncTest;
    startOffline();
    // The cast gives null for a runner of another type, so the pointer also tells which one was
    // picked.
    auto* sync = dynamic_cast<sim::SyncTestRunner*>(&relay().Runner());
    EXPECT_EQ(sync != nullptr, syncTest);
    ASSERT_TRUE(waitIdle(400));  // the table has shown the seats and a roll
    if (sync) {
      // Without this, zero mismatches could simply mean that nothing was replayed.
      EXPECT_GT(sync->replayedTicks(), 0);
      EXPECT_EQ(sync->mismatches(), 0);
    }
    board().onBackToMainmenu();
    ASSERT_TRUE(driver->loop().runUntil([&] { return world().in_mainmenu && GameLoader::ready; }, 200));
  }
  // The fixture's TearDown does not reset this flag.
  relay().syncTestOffline = false;
}

TEST_F(StartRecord, OfflineFieldsComeFromTheSettings) {
  setUpMatch(2, true, 5);
  Prefs::cubeMultiplier = 2;  // the running match's cube is reset by the fresh start
  startOffline();
  const sim::RuntimeConfig& c = started();
  EXPECT_FALSE(c.OnlineGame);
  EXPECT_EQ(c.KILevelWhite, 2);
  EXPECT_EQ(c.KILevelBlack, 2);
  EXPECT_TRUE(c.FillRoomWithBots);
  EXPECT_TRUE(c.firstroll);
  EXPECT_TRUE(c.StartOfGame);
  EXPECT_EQ(c.currentColor, c.startColor);
  EXPECT_TRUE(c.Doubling);
  // The preference was set to 2 above, so a 1 here shows that the record does not take it over.
  EXPECT_EQ(c.CubeMultiplier, 1);
  EXPECT_EQ(c.CubeColor, -1);
  EXPECT_EQ(c.Forced0, 0);
  EXPECT_GE(c.Seed, 1);
  EXPECT_LE(c.Seed, 999999);
  EXPECT_EQ(c.MaxSample, 10);
  EXPECT_EQ(std::vector<int32_t>(c.point->begin(), c.point->end()),
            std::vector<int32_t>(Globals::start_pos.begin(), Globals::start_pos.end()));
}

TEST_F(StartRecord, TheCubeOfAMatchAgainstTheComputerDoesNotDependOnTheLastSeats) {
  // A hot-seat game leaves two human seats behind.
  setUpMatch(-1, false);
  startOffline();
  // Confirms the precondition: the seats left behind really are those of a hot-seat game.
  ASSERT_TRUE(GameData::isHotseatGame());
  board().onBackToMainmenu();
  ASSERT_TRUE(driver->loop().runUntil([&] { return world().in_mainmenu && GameLoader::ready; }, 200));
  setUpMatch(1, true, 3);
  startOffline();
  EXPECT_TRUE(started().Doubling);
  // The cube must be on in the simulation's own state as well as in the record.
  EXPECT_TRUE(frame()->global().Cube.Doubling);
}

TEST_F(StartRecord, AnOnlineRecordStartsOutsideTheCrawfordGame) {
  // Switched on so that the 0 expected below cannot come from the setting.
  Prefs::crawford = 1;
  WorldMatchFlags::multiplayer = true;
  world().botavatar = -1;
  // The start fails, yet the record has been filled by then, and the checks below read it from the
  // container.
  EXPECT_FALSE(relay().StartSimulationOnline(container()));  // no relay room
  WorldMatchFlags::multiplayer = false;
  const sim::RuntimeConfig& c = container().Config;
  EXPECT_EQ(c.Crawford, 0);
  EXPECT_TRUE(c.OnlineGame);
  EXPECT_TRUE(c.FillRoomWithBots);
  EXPECT_EQ(c.FillRoomCooldown, sim::FP::fromInt(2));
  EXPECT_EQ(c.KILevelWhite, 3);
  EXPECT_EQ(c.color1, 1 - c.color0);
  EXPECT_EQ(c.MaxTime, 40 * 60);
  // It was -1 before the call, so a value from 1 to 8 must have been chosen during it.
  EXPECT_GE(c.botavatar, 1);
  EXPECT_LE(c.botavatar, 8);
  ASSERT_TRUE(c.botname);
  // rfind with position 0 can match only at the beginning, which makes this a prefix test.
  EXPECT_EQ(c.botname->rfind("Player#007FF", 0), 0u);
  EXPECT_FALSE(relay().SimulationRunning());
}

}  // namespace
