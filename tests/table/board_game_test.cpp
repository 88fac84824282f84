#include <gtest/gtest.h>

#include <limits>

#include "platform/view/view.h"
#include "support/started_app.h"
#include "table_fixture.h"

namespace {

struct GameCase {
  const char* name;
  int level;  // -1: hot-seat
  bool cube;
  int pointsToWin;
  TapperStyle style;
  int time = 0;  // the hot-seat clock setting
  sim::EndReason ends = sim::EndReason::Normal;
  friend void PrintTo(const GameCase& c, std::ostream* os) { *os << c.name; }
};

class WholeGames : public TableTest, public ::testing::WithParamInterface<GameCase> {};

TEST_P(WholeGames, EndWithExactlyOneResultAlertAndTheTableInStep) {
  const GameCase& c = GetParam();
  startApp();
  setUpMatch(c.level, c.cube, c.pointsToWin);
  Prefs::time_ = c.time;
  GameLoader::Instance()->Load(false, false, 0, false);
  ASSERT_TRUE(waitForStart());
  ASSERT_TRUE(playGame(c.style));
  EXPECT_EQ(board().resultAlerts, 1);
  EXPECT_EQ(resultAlertsAnswered, 1);
  EXPECT_EQ(board().compareFailures, 0);
  EXPECT_TRUE(world().GameOver);
  EXPECT_FALSE(RelayManager::Instance()->SimulationRunning());
  EXPECT_TRUE(GameLoader::ready);
  if (c.ends != sim::EndReason::Normal) {
    EXPECT_EQ(world().endReason, c.ends);
  }
  // The local seats were played by taps on the point views.
  if (!c.style.stalls) {
    EXPECT_GT(taps, 10);
  }
  if (c.style.undoPercent > 0) {
    EXPECT_GT(undos, 0);
  }
  std::cout << c.name << ": " << taps << " taps, " << undos << " undos, " << app->runtime().frameCount() << " frames\n";
}

INSTANTIATE_TEST_SUITE_P(
    Table, WholeGames,
    ::testing::Values(
        GameCase{"Level0", 0, false, 1, {}}, GameCase{"Level1ManualRollAndCommit", 1, false, 1, {true, true, 10}},
        GameCase{"Level2WithUndo", 2, false, 1, {false, false, 25}},
        GameCase{"Level3CubeTaken", 3, true, 3, {false, false, 0, 30, true}},
        GameCase{"Level0CubeRefused", 0, true, 3, {false, false, 0, 0, false}, 0, sim::EndReason::GivenUp},
        GameCase{"HotSeat", -1, false, 1, {false, false, 10}}, GameCase{"HotSeatManual", -1, false, 1, {true, true, 0}},
        GameCase{"HotSeatClockRunsOut", -1, false, 1, {false, false, 0, 0, true, true}, 1, sim::EndReason::Timeout}),
    [](const auto& info) { return std::string(info.param.name); });

class OfflineCounters : public TableTest {};

TEST_F(OfflineCounters, StayAtTheirLargestValueRatherThanOverflowing) {
  startApp([](platform::KeyValueStore& store) {
    store.setInt("Offline_Won", std::numeric_limits<int>::max());
    store.setInt("Offline_Lost", std::numeric_limits<int>::max());
  });
  setUpMatch(0, false, 1);
  GameLoader::Instance()->Load(false, false, 0, false);
  ASSERT_TRUE(waitForStart());
  ASSERT_TRUE(playGame({}));
  EXPECT_EQ(app->store().getInt("Offline_Won", 0), std::numeric_limits<int>::max());
  EXPECT_EQ(app->store().getInt("Offline_Lost", 0), std::numeric_limits<int>::max());
}

class WholeGamesOnScreen : public TableTest {};

TEST_F(WholeGamesOnScreen, AreTappedThroughTheBoardCameraTurnedToBlackInThePhoneShape) {
  startApp();
  auto view = OffscreenView(app->runtime(), true);
  ASSERT_TRUE(view);
  setUpMatch(-1, false);
  GameLoader::Instance()->Load(false, false, 0, false);
  ASSERT_TRUE(waitForStart());
  board().currentBoardColor = 1;
  board().RotateBoard(1);
  ASSERT_TRUE(playGame({false, false, 10}));
  EXPECT_EQ(board().resultAlerts, 1);
  EXPECT_EQ(board().compareFailures, 0);
  EXPECT_GT(taps, 10);
  view->detach(app->runtime());
}

}  // namespace
