/*
 * Plays whole games through the started app, with taps standing in for the local seats, and checks
 * what a finished game leaves behind. Each test follows the same order: start the app, set up the
 * match, adjust preferences, load the game, wait for the start, then play or wait for a certain
 * state. Results are read from the shared singletons, namely the world, the preferences store, the
 * seats and the open popups, so preferences that shape a game are written before it is loaded.
 * Waits are bounded by a number of frames, so a stuck game fails instead of hanging.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "platform/view/view.h"
#include "shell/hub/scene_names.h"
#include "simulation/events.h"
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
  // Normal leaves the ending unchecked, so a game that may end in several ways keeps this default.
  // Other values must match the world's end reason exactly.
  sim::EndReason ends = sim::EndReason::Normal;
  friend void PrintTo(const GameCase& c, std::ostream* os) { *os << c.name; }
};

class WholeGames : public TableTest, public ::testing::WithParamInterface<GameCase> {};

// The board counts the result alerts it raised and the fixture counts those answered, so a second
// alert or an unanswered one shows up even when the game itself ended properly.
TEST_P(WholeGames, EndWithExactlyOneResultAlertAndTheTableInStep) {
  const GameCase& c = GetParam();
  startApp();
  setUpMatch(c.level, c.cube, c.pointsToWin);
  // Written after the match is set up and before the load, so the game is loaded with this clock
  // setting.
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
    // Guards against a game that ends without the local seats being played. Stalling cases are
    // exempt because there the clock is meant to run out.
    EXPECT_GT(taps, 10);
  }
  // The percentage is a chance for each opportunity, not a count, so the test can only ask for at
  // least one undo in the game.
  if (c.style.undoPercent > 0) {
    EXPECT_GT(undos, 0);
  }
  std::cout << c.name << ": " << taps << " taps, " << undos << " undos, " << app->runtime().frameCount() << " frames\n";
}

// Trailing fields left out take their defaults. Level0CubeRefused therefore has to spell out time
// 0 to reach the ending GivenUp, while HotSeatClockRunsOut sets time 1 and expects Timeout.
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

// Both counters start at the largest int because the winner is not known beforehand. Whichever
// side the game counts for, adding one would overflow a signed int, so both must read the same
// afterwards.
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

// Different starting values, 5 and 7, make a swapped counter visible. A win must give 6 and 7, a
// loss 5 and 8; a game counted twice or on both sides matches neither pair.
TEST_F(OfflineCounters, OneGameAgainstTheComputerCountsOnceOnTheWinnersSide) {
  startApp([](platform::KeyValueStore& store) {
    store.setInt("Offline_Won", 5);
    store.setInt("Offline_Lost", 7);
  });
  setUpMatch(0, false, 1);
  GameLoader::Instance()->Load(false, false, 0, false);
  ASSERT_TRUE(waitForStart());
  ASSERT_TRUE(playGame({}));
  const Vestra::Player* me = GameData::GetMe();
  ASSERT_NE(me, nullptr);
  // The local player's colour is looked up after the game, so the test does not assume which
  // colour that seat was given.
  const bool won = world().WinnerColor == me->color;
  EXPECT_EQ(app->store().getInt("Offline_Won", 0), won ? 6 : 5);
  EXPECT_EQ(app->store().getInt("Offline_Lost", 0), won ? 7 : 8);
}

class WholeGamesOnScreen : public TableTest {};

TEST_F(WholeGamesOnScreen, AreTappedThroughTheBoardCameraTurnedToBlackInThePhoneShape) {
  startApp();
  auto view = OffscreenView(app->runtime(), true);
  ASSERT_TRUE(view);
  setUpMatch(-1, false);
  GameLoader::Instance()->Load(false, false, 0, false);
  ASSERT_TRUE(waitForStart());
  // The board's colour and its rotation are both set before play starts, so the taps of the game
  // have to find their points on the turned board.
  board().currentBoardColor = 1;
  board().RotateBoard(1);
  ASSERT_TRUE(playGame({false, false, 10}));
  EXPECT_EQ(board().resultAlerts, 1);
  EXPECT_EQ(board().compareFailures, 0);
  EXPECT_GT(taps, 10);
  // The view is a local and goes away when the test body ends, while the app still lives in the
  // fixture. It is detached here while both exist.
  view->detach(app->runtime());
}

}  // namespace

namespace {

// The rolls the table was sent during a game, as the simulation holds them.
struct ShownRolls {
  // Indexed by die value minus one, so a rolled 4 is counted in faces[3].
  std::array<long long, 6> faces{};
  long long throws = 0;
  std::vector<std::array<int, 2>> openingColours;  // the two dice's colours while the opening was thrown
};

class FairDiceCounts : public TableTest {};

// Keeps its own tally from the simulation's frames while the game runs and compares it with the
// stored counters at the end. A roll counted twice or missed makes the two differ.
TEST_F(FairDiceCounts, EveryRollOfAPlayedGameIsCountedOnceAndTheOpeningThrowsOneDieOfEachColour) {
  startApp();
  setUpMatch(1, false);
  GameLoader::Instance()->Load(false, false, 0, false);
  // Waits only for the simulation to run, not for the full start, because the subscription must be
  // in place before the opening roll is thrown.
  ASSERT_TRUE(driver->loop().runUntil([&] { return RelayManager::Instance()->SimulationRunning(); }, 400));
  ShownRolls shown;
  bool opening = true;
  // The handler refers to shown and opening, so both are declared before the subscription and
  // outlive it.
  auto subscription = RelayManager::Instance()->Runner().events().subscribe<sim::EventPlayCommandReceived>(
      [&](const sim::EventPlayCommandReceived&) {
        const sim::Frame* f = frame();
        // A failed assertion in here leaves only this handler. The test body runs on, but the test
        // is still marked as failed.
        ASSERT_NE(f, nullptr);
        const sim::Roll& roll = f->global().CurrentTurn.Roll;
        for (int die : roll.dice) ++shown.faces[static_cast<size_t>(die - 1)];
        ++shown.throws;
        // The flag still describes the state before this roll, so the first roll is recorded. It
        // is updated afterwards: an opening doublet keeps FirstRoll set and the next throw is
        // recorded too, while a decided opening ends the recording.
        if (opening) shown.openingColours.push_back({board().dice[0]->color, board().dice[1]->color});
        opening = f->global().FirstRoll;  // an opening doublet is thrown again
      });
  ASSERT_TRUE(waitForStart());
  ASSERT_TRUE(playGame({}));
  // Without a few rolls the comparisons below would also pass on a tally that was hardly used.
  ASSERT_GT(shown.throws, 5);
  const platform::KeyValueStore& store = Prefs::Store();
  EXPECT_EQ(store.getInt("fairdice_throws", 0), shown.throws);
  for (int face = 1; face <= 6; ++face)
    EXPECT_EQ(store.getInt("fairdice_face" + std::to_string(face), 0), shown.faces[static_cast<size_t>(face - 1)])
        << "face " << face;
  ASSERT_FALSE(shown.openingColours.empty());
  for (const auto& colours : shown.openingColours) {
    EXPECT_EQ(colours[0], 0) << "the first die of the opening roll is white";
    EXPECT_EQ(colours[1], 1) << "the second die of the opening roll is black";
  }
}

}  // namespace

namespace {

class HotSeatLeaveQuestion : public TableTest {
 protected:
  // A missing part or text component gives a readable placeholder instead of a null access, so the
  // comparison fails and names the path.
  static std::string textOf(PopupAlert& alert, std::string_view path) {
    platform::SceneObject* part = alert.object().child(path);
    auto* text = part ? part->getComponent<platform::TextView>() : nullptr;
    return text ? text->text() : "(no text at " + std::string(path) + ")";
  }
};

TEST_F(HotSeatLeaveQuestion, ClosesWhenTheClockEndsTheGameAndTheResultScreenFollows) {
  startApp();
  setUpMatch(-1, false);
  Prefs::time_ = 1;
  GameLoader::Instance()->Load(false, false, 0, false);
  ASSERT_TRUE(waitForStart());
  // The player asks to leave and lets the question stand while the clock runs out.
  ASSERT_TRUE(driver->loop().runUntil([&] { return board().GUI.get() != nullptr; }, 100));
  board().GUI->backToMainmenuNonStatic();
  ASSERT_TRUE(driver->loop().runUntil([&] { return !popups().openAlerts().empty(); }, 20));
  // Makes sure the open alert is the leave question. Otherwise the later wait could be met by a
  // result alert that was there from the start.
  ASSERT_FALSE(popups().openAlerts().back()->isGameOver());
  ASSERT_TRUE(driver->loop().runUntil([&] { return world().GameOver; }, 6000)) << "the clock ends the game";
  // One alert alone is not enough, since it could be the old question. It must also be the result,
  // which shows that the question was closed and not merely covered.
  ASSERT_TRUE(driver->loop().runUntil(
      [&] {
        std::vector<PopupAlert*> open = popups().openAlerts();
        return open.size() == 1 && open.back()->isGameOver();
      },
      40))
      << "the result alert stands alone";
  EXPECT_EQ(world().endReason, sim::EndReason::Timeout);
  // Both players sit here: the winner is named, and the line below names the clock.
  PopupAlert& result = *popups().openAlerts().back();
  const std::string winner = GameData::GetPlayerWithColor(world().WinnerColor).playername;
  EXPECT_EQ(textOf(result, "Panel/txt"), winner + " wins!");
  EXPECT_EQ(textOf(result, "Panel/txt2"), "Time ran out.");
  press(result, "Panel/btn_ok");
  // Gives a question that was held back behind the result enough frames to reappear before its
  // absence is checked.
  driver->step(40);
  EXPECT_TRUE(popups().openAlerts().empty()) << "the leave question does not come back";
  EXPECT_TRUE(app->runtime().isSceneLoaded(scenes::GameResult)) << "the result screen follows";
}

}  // namespace

namespace {

struct SeatCase {
  friend void PrintTo(const SeatCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  int level;                         // -1: hot-seat
  std::array<const char*, 2> names;  // hot-seat: seat 0 and seat 1; against the computer: the local seat
};

class SeatNames : public TableTest, public ::testing::WithParamInterface<SeatCase> {};

TEST_P(SeatNames, AreNeverEmptyBeforeAnyDisplayNameExists) {
  const SeatCase& c = GetParam();
  startApp();
  // With both stored names empty, the seats can get their names only from the defaults used while
  // the match is set up and loaded.
  Prefs::backendName.clear();
  Prefs::opponentName.clear();
  setUpMatch(c.level, false);
  GameLoader::Instance()->Load(false, false, 0, false);
  ASSERT_TRUE(waitForStart());
  for (int seat = 0; seat < 2; ++seat) {
    EXPECT_FALSE(GameData::player[static_cast<size_t>(seat)].playername.empty()) << "seat " << seat;
  }
  // Against the computer only the local seat's exact name is fixed, which is why the second
  // expected name is null there. The computer's seat merely has to have some name.
  if (c.level >= 0) {
    ASSERT_NE(GameData::GetMe(), nullptr);
    EXPECT_EQ(GameData::GetMe()->playername, c.names[0]);
  } else {
    for (size_t seat = 0; seat < 2; ++seat) EXPECT_EQ(GameData::player[seat].playername, c.names[seat]);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, SeatNames,
                         ::testing::Values(SeatCase{"AgainstTheComputer", 1, {"You", nullptr}},
                                           SeatCase{"HotSeat", -1, {"Player 1", "Player 2"}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

class CubeNotice : public TableTest {};

TEST_F(CubeNotice, TheDoubleTakenNoticeClosesItselfAfterAShortNoticesTime) {
  startApp();
  setUpMatch(3, true, 3);
  GameLoader::Instance()->Load(false, false, 0, false);
  ASSERT_TRUE(waitForStart());
  // Play until the local player may offer the cube, then offer it: at the start the computer takes.
  ASSERT_TRUE(driver->loop().runUntil(
      [&] {
        const sim::Frame* f = frame();
        const bool mine = f && GameData::GetPlayerWithColor(f->global().Position.CurrentColor).me;
        // The button's state is read only once the controls exist. Waiting for no pending command
        // and no open alert keeps the offer from colliding with a move or another popup.
        if (mine && board().GUI.get() && board().GUI->statusCube == ButtonStatus::Available && !board().pending &&
            popups().openAlerts().empty())
          return true;
        // The condition itself plays the game, one tapper frame per check. The test for the cube
        // comes first, so the wait stops before the tapper acts on that turn.
        tapperFrame(TapperStyle{});
        return false;
      },
      4000));
  board().CubeRequest(GameData::GetMe()->color);
  // The multiplier becomes 2 only when the offer is taken, so this tells a take from a refusal.
  ASSERT_TRUE(driver->loop().runUntil([&] { return frame() && frame()->global().Cube.Multiplier == 2; }, 400))
      << "the computer takes";
  ASSERT_TRUE(driver->loop().runUntil([&] { return !popups().openAlerts().empty(); }, 20)) << "the notice opens";
  // A short notice's time at 20 frames a second, and a few frames more.
  driver->step(Globals::ALERT_WAIT * 20 + 5);
  EXPECT_TRUE(popups().openAlerts().empty()) << "the notice no longer covers the turn";
  EXPECT_FALSE(world().GameOver);
}

}  // namespace
