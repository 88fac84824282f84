/*
 * Checks how a finished game is valued and how the result is written into a match. The table cases
 * call GetGameValue directly with a board, a winner and an end reason. The later tests build a
 * MatchEnd with twoSeats, pass it to SetGameValue, SetEndStates, CheckGameOver or SetGameOver, and
 * read back the fields those calls fill in. Each test makes its own match, so the order of the
 * tests does not matter.
 */
#include <gtest/gtest.h>

#include "engine/sim_game_end.h"
#include "engine_fixture.h"

namespace {

using namespace testing_board;
using bg::EndReason;
using bg::EndState;

// Colour indexes. White checkers are positive counts that move up from the bar at 0, black
// checkers are negative counts that move down from the bar at 25.
constexpr int W = 0, B = 1;

struct ValueCase {
  const char* name;
  Points board;
  int winner;
  EndReason reason;
  // Factor before the cube: 1 for a single game, 2 for a gammon, 3 for a backgammon.
  int expected;
};

// GoogleTest finds this through the namespace of ValueCase, so it has to stay beside the struct;
// failures then show the case name.
void PrintTo(const ValueCase& c, std::ostream* out) { *out << c.name; }

class GameValue : public ::testing::TestWithParam<ValueCase> {};

// The loser's checkers left on the board decide the value. In loser_bore_off_one black has 1 + 13
// = 14 on the board, so one is off and the game counts 1 despite the checker on the bar. With all
// 15 left, a checker on 19 gives 3 and one on 18 gives 2.
TEST_P(GameValue, CountsTheLosersCheckers) {
  const ValueCase& c = GetParam();
  EXPECT_EQ(sim::Engine::GetGameValue(boardRecord(c.board, W), c.winner, c.reason), c.expected);
}

// White has borne everything off in each board; black is the loser (and the
// other way round where black won).
INSTANTIATE_TEST_SUITE_P(
    Boards, GameValue,
    ::testing::Values(
        ValueCase{"backgammon_on_time_is_single", points({{25, -1}, {12, -14}}), W, EndReason::Timeout, 1},
        ValueCase{"backgammon_declined_double_is_single", points({{25, -1}, {12, -14}}), W, EndReason::GivenUp, 1},
        ValueCase{"backgammon_quit_is_single", points({{25, -1}, {12, -14}}), W, EndReason::Quit, 1},
        ValueCase{"loser_bore_off_one", points({{25, -1}, {12, -13}}), W, EndReason::Normal, 1},
        ValueCase{"loser_black_on_bar", points({{25, -1}, {12, -14}}), W, EndReason::Normal, 3},
        ValueCase{"loser_white_on_bar", points({{0, 1}, {13, 14}}), B, EndReason::Normal, 3},
        ValueCase{"loser_black_in_white_home", points({{19, -1}, {12, -14}}), W, EndReason::Normal, 3},
        ValueCase{"loser_white_in_black_home", points({{6, 1}, {13, 14}}), B, EndReason::Normal, 3},
        ValueCase{"loser_black_just_outside", points({{18, -1}, {12, -14}}), W, EndReason::Normal, 2},
        ValueCase{"loser_white_just_outside", points({{7, 1}, {13, 14}}), B, EndReason::Normal, 2},
        ValueCase{"gammon", points({{1, -15}}), W, EndReason::Normal, 2}),
    [](const auto& info) { return std::string(info.param.name); });

sim::EndSeat seat(int player, int color, bool offline = false) {
  sim::EndSeat s;
  s.Player = player;
  s.Color = color;
  s.Offline = offline;
  return s;
}

// Seat index, player number and colour coincide here; tests that pass a player number or read
// Seats[0] as white rely on it.
sim::MatchEnd twoSeats(bool expertMode = false, int multiplier = 1) {
  sim::MatchEnd match;
  match.ExpertMode = expertMode;
  match.Multiplier = multiplier;
  match.Seats = {seat(0, W), seat(1, B)};
  return match;
}

TEST(GameEnd, ExpertModeCreditsValueTimesCubeToTheWinner) {
  // All 15 black checkers are in black's own home board: none is off and none is far back, hence a
  // gammon.
  const sim::Position gammon = boardRecord(points({{1, -15}}), W);
  sim::MatchEnd match = twoSeats(true, 4);
  // A start above zero shows that points are added, not overwritten: 3 + 2 * 4 = 11.
  match.Seats[0].ExpertPoints = 3;
  sim::Engine::SetGameValue(gammon, match, W, EndReason::Normal);
  EXPECT_EQ(match.GameValue, 2);
  EXPECT_EQ(match.Seats[0].ExpertPoints, 3 + 8);
  EXPECT_EQ(match.Seats[1].ExpertPoints, 0);

  sim::MatchEnd plain = twoSeats(false, 4);
  sim::Engine::SetGameValue(gammon, plain, W, EndReason::Normal);
  EXPECT_EQ(plain.GameValue, 2);
  EXPECT_EQ(plain.Seats[0].ExpertPoints, 0);
}

TEST(GameEnd, ExpertPointsGoToTheFirstSeatOfTheWinningColourOnly) {
  sim::MatchEnd match = twoSeats(true, 2);
  // Black sits first, so the winner must be found by colour and not by index. Seat 1 gets 3 * 2 =
  // 6, and the second white seat gets nothing.
  match.Seats = {seat(0, B), seat(1, W), seat(2, W)};
  sim::Engine::SetGameValue(boardRecord(points({{25, -1}, {12, -14}}), W), match, W, EndReason::Normal);
  EXPECT_EQ(match.GameValue, 3);
  EXPECT_EQ(match.Seats[0].ExpertPoints, 0);
  EXPECT_EQ(match.Seats[1].ExpertPoints, 6);
  EXPECT_EQ(match.Seats[2].ExpertPoints, 0);
}

TEST(GameEnd, CheckGameOverWaitsForFifteenOff) {
  // Fourteen off for white, then for black: one checker is still to come.
  for (const Points& board : {points({{24, 1}, {1, -15}}), points({{1, -1}, {24, 15}})}) {
    sim::MatchEnd match = twoSeats();
    // A false result must leave the match as it was, with every field below still at its default.
    EXPECT_FALSE(sim::Engine::CheckGameOver(boardRecord(board, W), match));
    EXPECT_FALSE(match.GameOver);
    EXPECT_EQ(match.Seats[0].EndState, EndState::None);
    EXPECT_EQ(match.Seats[1].EndState, EndState::None);
    EXPECT_EQ(match.GameValue, 0);
  }
}

TEST(GameEnd, CheckGameOverEndsABorneOffGame) {
  sim::MatchEnd match = twoSeats(true, 2);
  match.EndReason = EndReason::Timeout;  // overwritten: bearing off is a normal end
  // White has 1 + 14 = 15 checkers on the board and black has none, so black is the one who
  // finished.
  ASSERT_TRUE(sim::Engine::CheckGameOver(boardRecord(points({{3, 1}, {20, 14}}), B), match));
  EXPECT_TRUE(match.GameOver);
  EXPECT_EQ(match.EndReason, EndReason::Normal);
  EXPECT_EQ(match.Seats[0].EndState, EndState::Lost);
  EXPECT_EQ(match.Seats[1].EndState, EndState::Win);
  EXPECT_EQ(match.GameValue, 3);  // white is still in black's home board
  EXPECT_EQ(match.Seats[1].ExpertPoints, 6);
}

TEST(GameEnd, OfflineSeatLosesEvenWithTheWinningColour) {
  sim::MatchEnd match = twoSeats();
  match.Seats[0].Offline = true;
  // Seat 0 loses for being offline and seat 1 for its colour, so a match can end without a winning
  // seat.
  sim::Engine::SetEndStates(match, W);
  EXPECT_EQ(match.Seats[0].EndState, EndState::Lost);
  EXPECT_EQ(match.Seats[1].EndState, EndState::Lost);
}

TEST(GameEnd, SetGameOverMakesThePlayerTheLoserForASingleGame) {
  sim::MatchEnd match = twoSeats(true, 4);
  // A board that would be a backgammon: a timeout is still worth 1.
  sim::Engine::SetGameOver(boardRecord(points({{25, -1}, {12, -14}}), B), match, 1, EndReason::Timeout);
  EXPECT_TRUE(match.GameOver);
  EXPECT_EQ(match.EndReason, EndReason::Timeout);
  EXPECT_EQ(match.Seats[0].EndState, EndState::Win);
  EXPECT_EQ(match.Seats[1].EndState, EndState::Lost);
  EXPECT_EQ(match.GameValue, 1);
  // Value 1 times multiplier 4, credited to the seat that did not time out.
  EXPECT_EQ(match.Seats[0].ExpertPoints, 4);
}

TEST(GameEnd, SetGameOverWithTheOtherSeatOfflineHasNoWinner) {
  sim::MatchEnd match = twoSeats(true, 2);
  match.Seats[0].Offline = true;
  sim::Engine::SetGameOver(boardRecord(points({{12, 15}, {13, -15}}), W), match, 1, EndReason::Quit);
  EXPECT_EQ(match.Seats[0].EndState, EndState::Lost);
  EXPECT_EQ(match.Seats[1].EndState, EndState::Lost);
  EXPECT_EQ(match.GameValue, 1);
  // Expert mode is on and the game has a value, yet without a winning seat no points are handed
  // out.
  EXPECT_EQ(match.Seats[0].ExpertPoints + match.Seats[1].ExpertPoints, 0);
}

TEST(GameEnd, HomeBoardCheckNamesTheWinnersHomeBoard) {
  EXPECT_TRUE(sim::Engine::HasChipsOnOpponentHomeBoard(boardRecord(points({{1, 1}}), W), W));
  // The bar does not count here, nor does point 7, just outside black's home board. A checker on
  // the bar still makes a backgammon in the table above, so the value cannot rest on this check
  // alone.
  EXPECT_FALSE(sim::Engine::HasChipsOnOpponentHomeBoard(boardRecord(points({{0, 1}, {7, 1}, {24, 1}}), W), W));
  EXPECT_TRUE(sim::Engine::HasChipsOnOpponentHomeBoard(boardRecord(points({{24, -1}}), W), B));
  EXPECT_FALSE(sim::Engine::HasChipsOnOpponentHomeBoard(boardRecord(points({{25, -1}, {18, -1}, {1, -1}}), W), B));
}

}  // namespace
