/*
 * Drives one Engine through the calls a game table makes and checks its mirror position P, its
 * undo stack and its reading of game results. A position or roll goes in first, then undo entries
 * are pushed, shown moves change the points and dice are marked used; undoing pops entries in
 * reverse. Undo gives back dice and used flags but leaves the points to later shown moves. The
 * colour to move is static and shared by all engines, so the fixture resets it around its tests.
 * Result reading runs against small fakes for the seats and the hub.
 */
#include <gtest/gtest.h>

#include <map>

#include "config/globals.h"
#include "engine/engine.h"
#include "engine_fixture.h"
#include "support/log_capture.h"

namespace {

using namespace testing_board;
using bg::EndState;

// These values serve as colours and as indexes into home. White's checkers are positive counts
// that enter from point 0, black's are negative and enter from point 25.
constexpr int W = 0, B = 1;

// std::copy does no bounds check, so Points must have room for every entry of Globals::start_pos.
Points startPoints() {
  Points p{};
  std::copy(Globals::start_pos.begin(), Globals::start_pos.end(), p.begin());
  return p;
}

class TableEngine : public ::testing::Test {
 protected:
  // currentColor is static and outlives the engine member. Without the reset on both sides, a test
  // that leaves it at black would change the outcome of the next one.
  void SetUp() override { Engine::currentColor = W; }
  void TearDown() override { Engine::currentColor = W; }
  Engine engine;
};

TEST_F(TableEngine, SetDicesFillsADoubletAndTakesTheEngineColour) {
  // setDices gets no colour argument. Black differs from the white set in SetUp, so finding it in
  // the mirror shows that the roll picked up the static colour.
  Engine::currentColor = B;
  engine.setDices(4, 4);
  EXPECT_EQ(engine.P->dice, (std::array<int, 4>{4, 4, 4, 4}));
  EXPECT_TRUE(engine.P->pasch);
  EXPECT_EQ(engine.P->currentColor, B);

  // Flags are set first so that the reset by the next roll is visible.
  engine.P->DiceUsed = {true, true, false, false};
  engine.setDices(5, 2);
  EXPECT_EQ(engine.P->dice, (std::array<int, 4>{5, 2, 0, 0}));
  EXPECT_FALSE(engine.P->pasch);
  EXPECT_EQ(engine.P->DiceUsed, (std::array<bool, 4>{}));
}

// Unlike setDices, this variant replaces the roll and the doublet flag but leaves DiceUsed as it
// was.
TEST_F(TableEngine, SetDicesFromUndoKeepsTheUsedFlags) {
  engine.setDices(3, 3);
  engine.P->DiceUsed = {true, false, true, false};
  engine.setDicesFromUndo(6, 1);
  EXPECT_EQ(engine.P->dice, (std::array<int, 4>{6, 1, 0, 0}));
  EXPECT_EQ(engine.P->DiceUsed, (std::array<bool, 4>{true, false, true, false}));
  EXPECT_FALSE(engine.P->pasch);
}

TEST_F(TableEngine, ClearBoardEmptiesThePositionAndMarksAStart) {
  engine.SetPosition(boardRecord(startPoints(), B));
  engine.startOfGame = false;
  engine.clearBoard();
  EXPECT_TRUE(engine.startOfGame);
  EXPECT_EQ(engine.P->point, Points{});
  EXPECT_EQ(engine.P->home, (std::array<int, 2>{}));
  EXPECT_EQ(engine.P->dice, (std::array<int, 4>{}));
  EXPECT_EQ(engine.getPip(W), 0);
}

TEST_F(TableEngine, MirrorCopiesTheVerifiedBoard) {
  // Each side has 14 checkers on the board, bars included, so one of each colour is off and home
  // must read 1 and 1.
  sim::Position board = boardRecord(points({{0, 1}, {12, 13}, {25, -2}, {6, -12}}), B);
  board.Dice = {2, 2, 2, 2};
  board.DiceUsed = {1, 1, 2, 0};  // only a byte of 1 marks a used die
  board.Pasch = true;
  engine.SetPosition(board);
  const Position& p = *engine.P;
  EXPECT_EQ(p.point, board.Point);
  EXPECT_EQ(p.home, (std::array<int, 2>{1, 1}));
  EXPECT_EQ(p.dice, (std::array<int, 4>{2, 2, 2, 2}));
  EXPECT_EQ(p.DiceUsed, (std::array<bool, 4>{true, true, false, false}));
  EXPECT_TRUE(p.pasch);
  EXPECT_EQ(p.currentColor, B);
  // SetPosition also writes the static colour, not just the mirror's own.
  EXPECT_EQ(Engine::currentColor, B);
  // White needs 25 minus the point for each checker: 25 for the one on the bar and 13 for each of
  // the 13 on point 12, 194 in all.
  EXPECT_EQ(engine.getPip(W), 25 + 13 * 13);
}

TEST_F(TableEngine, StartRecordCountsTheCheckersMissingFromTheBoard) {
  Position start = Engine::NewPosition(tablePosition(startPoints(), B, roll(3, 1)));
  start.DiceUsed = {true, false, false, false};
  StartPosition record;
  engine.CopyPositionTo(record, &start);
  EXPECT_EQ(record.home, (std::array<int32_t, 2>{0, 0}));
  EXPECT_EQ(record.point, start.point);
  EXPECT_EQ(record.dice, (std::array<int32_t, 4>{3, 1, 0, 0}));
  EXPECT_EQ(record.diceUsed, (std::array<uint8_t, 4>{1, 0, 0, 0}));
  EXPECT_FALSE(record.pasch);
  EXPECT_EQ(record.currentColor, B);
  // The static colour was white after SetUp, so the calls above have carried it over to black.
  EXPECT_EQ(Engine::currentColor, B);

  // Without a source the mirror is written: three white checkers gone, and
  // checkers on the bars still count as on the board.
  engine.SetPosition(boardRecord(points({{0, 1}, {19, 11}, {25, -1}, {6, -14}}), W));
  // White has 1 + 11 = 12 checkers on the board, so 3 are missing; black has 1 + 14 = 15, so none
  // are. Copying these sevens would fail the check below.
  engine.P->home = {7, 7};  // the record trusts the board, not the counts
  engine.CopyPositionTo(record, nullptr);
  EXPECT_EQ(record.home, (std::array<int32_t, 2>{3, 0}));
  EXPECT_EQ(record.currentColor, W);
}

TEST_F(TableEngine, NewPositionCopiesBoardAndRollOnly) {
  Position source = tablePosition(startPoints(), B, roll(6, 6));
  // The hit value and both lists are filled so that the copy's empty ones prove they were dropped
  // and not merely empty in the source.
  source.hitValue = 30;
  source.AddUndoMove(UndoMove(1, 7, W));
  source.moves.emplace_back(1, 7, W);
  const Position copy = Engine::NewPosition(source);
  EXPECT_EQ(copy.point, source.point);
  EXPECT_EQ(copy.home, source.home);
  EXPECT_EQ(copy.dice, source.dice);
  EXPECT_TRUE(copy.pasch);
  EXPECT_EQ(copy.currentColor, B);
  EXPECT_EQ(copy.hitValue, 0);
  EXPECT_TRUE(copy.undoMoves.empty());
  EXPECT_TRUE(copy.moves.empty());
}

TEST_F(TableEngine, ShownMovesHitAndUseTheTrays) {
  engine.SetPosition(boardRecord(points({{5, 1}, {24, 1}, {9, -1}, {12, -14}}), W));
  // The flag in each pair tells a tray from a bar or point. Number 25 needs it: with false it is
  // black's bar, with true it is white's tray.
  engine.updatePosition({5, false}, {9, false}, W);
  EXPECT_EQ(engine.P->point[5], 0);
  EXPECT_EQ(engine.P->point[9], 1);
  EXPECT_EQ(engine.P->point[25], -1);
  // Showing a hit moves the checkers but leaves the hit value at 0.
  EXPECT_EQ(engine.P->hitValue, 0);

  engine.updatePosition({24, false}, {25, true}, W);
  EXPECT_EQ(engine.P->point[24], 0);
  // Two white checkers are on the board at the start, so 13 are off; bearing off one from 24 makes
  // 14.
  EXPECT_EQ(engine.P->home[W], 14);
  engine.updatePosition({25, true}, {24, false}, W);  // taken back from the tray
  EXPECT_EQ(engine.P->home[W], 13);
  EXPECT_EQ(engine.P->point[24], 1);

  // Black enters from its bar onto white's blot: white goes to its bar.
  engine.updatePosition({25, false}, {24, false}, B);
  EXPECT_EQ(engine.P->point[25], 0);
  EXPECT_EQ(engine.P->point[24], -1);
  EXPECT_EQ(engine.P->point[0], 1);
}

TEST_F(TableEngine, ShownMoveOffTheBoardIsIgnored) {
  engine.SetPosition(boardRecord(startPoints(), W));
  const Position before = Engine::NewPosition(*engine.P);
  LogCapture log;
  // The three calls break one rule each: a start above 25, a target below 0 and a colour that is
  // neither 0 nor 1. Each leaves the points alone and logs one line.
  engine.updatePosition({26, false}, {3, false}, W);
  engine.updatePosition({1, false}, {-1, false}, W);
  engine.updatePosition({1, false}, {3, false}, 2);
  EXPECT_EQ(engine.P->point, before.point);
  EXPECT_EQ(log.lines.size(), 3u);
  EXPECT_TRUE(log.contains("shown move 26->3 of colour 0 is off the board"));
}

// The table's part of a turn: record an undo entry, show the move, use the die.
void playShown(Engine& engine, int from, int to, int die, std::optional<UndoMove> hit = std::nullopt) {
  // The entry must be made before the move is shown and the die is marked, since it stores the
  // state that Undo brings back. The returned reference lets a hit be added to the same entry.
  Position& entry = engine.CreateUndo(UndoMove(from, to, Engine::currentColor));
  if (hit) entry.AddUndoMove(*hit);
  engine.updatePosition({from, false}, {to, false}, Engine::currentColor);
  // Here die is an index into the roll, not the number of pips.
  engine.P->DiceUsed[die] = true;
}

TEST_F(TableEngine, TwoUndosBringBackTheRollBeforeTheFirstMove) {
  engine.SetPosition(boardRecord(startPoints(), W));
  engine.setDices(3, 1);
  playShown(engine, 17, 20, 0);
  playShown(engine, 19, 20, 1);
  ASSERT_EQ(engine.undoPos(), 2);

  Engine::currentColor = B;  // the table moved on; undo restores the mover
  std::unique_ptr<Position> second = engine.Undo();
  ASSERT_TRUE(second);
  EXPECT_EQ(second->undoMoves, (std::vector<UndoMove>{UndoMove(19, 20, W)}));
  // The second entry was recorded after die 0 was used and before die 1 was, so undoing it frees
  // die 1 alone.
  EXPECT_EQ(engine.P->DiceUsed, (std::array<bool, 4>{true, false, false, false}));
  EXPECT_EQ(Engine::currentColor, W);
  // TopUndo looks at the next entry without popping it, so the following Undo still returns this
  // move.
  EXPECT_EQ(engine.TopUndo()->undoMoves, (std::vector<UndoMove>{UndoMove(17, 20, W)}));

  std::unique_ptr<Position> first = engine.Undo();
  ASSERT_TRUE(first);
  EXPECT_EQ(engine.P->DiceUsed, (std::array<bool, 4>{}));
  EXPECT_EQ(engine.P->dice, (std::array<int, 4>{3, 1, 0, 0}));
  EXPECT_EQ(engine.P->currentColor, W);
  EXPECT_FALSE(engine.UndoAvailable());
  EXPECT_EQ(engine.TopUndo(), nullptr);
  // The points are the shown moves' until the take-back steps arrive.
  EXPECT_EQ(engine.P->point[20], 2);
}

TEST_F(TableEngine, UndoOfAMoveWithAHitKeepsBothStepsForTheTakeBack) {
  engine.SetPosition(boardRecord(points({{5, 2}, {12, 13}, {9, -1}, {1, -14}}), W));
  engine.setDices(4, 2);
  const Points before = engine.P->point;
  playShown(engine, 5, 9, 0, UndoMove(9, 25, B));

  std::unique_ptr<Position> entry = engine.Undo();
  ASSERT_TRUE(entry);
  // The entry holds the points from before the move, although the mirror still shows the move as
  // played.
  EXPECT_EQ(entry->point, before);
  ASSERT_EQ(entry->undoMoves, (std::vector<UndoMove>{UndoMove(5, 9, W), UndoMove(9, 25, B)}));
  // The take-back steps the table sends come back as shown moves: the
  // mover's checker first, then the hit checker from its bar.
  engine.updatePosition({9, false}, {5, false}, W);
  // In the reverse order black would land on 9 while the lone white checker still stood there, and
  // would hit it instead of restoring the board.
  engine.updatePosition({25, false}, {9, false}, B);
  EXPECT_EQ(engine.P->point, before);
  EXPECT_EQ(engine.P->DiceUsed, (std::array<bool, 4>{}));
}

TEST_F(TableEngine, UndoStackStaysSoundInAnyOrderOfCalls) {
  engine.SetPosition(boardRecord(startPoints(), W));
  engine.setDices(6, 5);
  EXPECT_EQ(engine.Undo(), nullptr);  // empty: nothing happens
  EXPECT_EQ(engine.undoPos(), 0);
  EXPECT_EQ(engine.P->dice, (std::array<int, 4>{6, 5, 0, 0}));

  // Create, undo past the bottom, create again: each undo pops what the
  // last create pushed, and the count never runs ahead of the stack.
  engine.CreateUndo(UndoMove(1, 7, W));
  EXPECT_NE(engine.Undo(), nullptr);
  EXPECT_EQ(engine.Undo(), nullptr);
  EXPECT_EQ(engine.Undo(), nullptr);
  EXPECT_EQ(engine.undoPos(), 0);

  engine.CreateUndo(UndoMove(12, 18, W));
  engine.P->DiceUsed[0] = true;
  engine.CreateUndo(UndoMove(12, 17, W));
  engine.P->DiceUsed[1] = true;
  EXPECT_EQ(engine.undoPos(), 2);
  // Undo hands over ownership of the entry. The temporary lives until the end of this statement,
  // which is long enough to compare its first move.
  EXPECT_EQ(engine.Undo()->undoMoves.front(), UndoMove(12, 17, W));
  EXPECT_EQ(engine.P->DiceUsed, (std::array<bool, 4>{true, false, false, false}));
  // One entry was popped, so this one takes its place and the count is 2 again, not 3.
  engine.CreateUndo(UndoMove(17, 22, W));
  EXPECT_EQ(engine.undoPos(), 2);
  EXPECT_EQ(engine.Undo()->undoMoves.front(), UndoMove(17, 22, W));
  EXPECT_EQ(engine.Undo()->undoMoves.front(), UndoMove(12, 18, W));
  EXPECT_FALSE(engine.UndoAvailable());

  engine.CreateUndo(UndoMove(1, 2, W));
  engine.deleteUndos();
  EXPECT_EQ(engine.undoPos(), 0);
  EXPECT_EQ(engine.Undo(), nullptr);
}

TEST_F(TableEngine, UndoEntryStaysValidWhileMoreAreRecorded) {
  engine.SetPosition(boardRecord(startPoints(), W));
  // The reference is held across 40 further pushes, so the stack must not relocate its entries
  // when it grows. Storing positions directly in a vector would leave it dangling.
  Position& first = engine.CreateUndo(UndoMove(1, 3, W));
  for (int i = 0; i < 40; ++i) engine.CreateUndo(UndoMove(12, 13, W));
  first.AddUndoMove(UndoMove(3, 0, B));  // a hit found while the move was shown
  while (engine.undoPos() > 1) engine.Undo();
  // After 40 undos the oldest entry is left, holding its own move and the hit added late.
  EXPECT_EQ(engine.Undo()->undoMoves.size(), 2u);
}

// SetPosition is not called here. Reading pips or undoing must cope with that, while setting dice
// has to leave a usable mirror behind.
TEST_F(TableEngine, EngineWithoutAMirrorCreatesOneWhenAsked) {
  EXPECT_EQ(engine.getPip(W), 0);
  EXPECT_EQ(engine.Undo(), nullptr);
  engine.setDicesFromUndo(2, 5);
  ASSERT_TRUE(engine.P);
  EXPECT_EQ(engine.P->dice[1], 5);
  Engine bare;
  StartPosition record;
  bare.CopyPositionTo(record, nullptr);
  // With no checkers on the board, all 15 of each side count as missing.
  EXPECT_EQ(record.home, (std::array<int32_t, 2>{15, 15}));
}

// Stand-ins for the app's seat records and the hub's result fields.
struct FakeSeat : ResultSeat {
  // The state starts as None, so a seat that is not written to can be told from one that was given
  // a result.
  FakeSeat(int nr, int color, int player) : nr(nr), col(color), ref(player) {}
  int seatNumber() const override { return nr; }
  int color() const override { return col; }
  int player() const override { return ref; }
  void setEndState(EndState s) override { state = s; }
  int nr, col, ref;
  EndState state = EndState::None;
};

// Fields land in the map when they are set, so comparing whole maps also catches a setter that was
// called unexpectedly or not at all.
struct FakeHub : ResultFields {
  void setGameValue(int v) override { fields["GameValue"] = v; }
  void setCubeMultiplier(int v) override { fields["CubeMultiplier"] = v; }
  void setMyExpertPoints(int v) override { fields["MyExpertPoints"] = v; }
  void setOppExpertPoints(int v) override { fields["OppExpertPoints"] = v; }
  std::map<std::string, int> fields;
};

sim::EndSeat frameSeat(int player, int expertPoints) {
  sim::EndSeat seat;
  seat.Player = player;
  seat.ExpertPoints = expertPoints;
  return seat;
}

// seat0 and seat1 are the report's entries by seat number, while mine and theirs are what each
// seat object must end up with. The winner is a colour, or -1 for nobody.
struct EndCase {
  const char* name;
  EndState seat0, seat1;
  int winner;  // the local seat is seat 1 and plays black
  EndState mine, theirs;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class EndStates : public ::testing::TestWithParam<EndCase> {};

TEST_P(EndStates, WinnerComesFromTheEndStatesAsTheyAre) {
  const EndCase& c = GetParam();
  Engine engine;
  // The local seat has number 1, so it must read the second end state; taking the first would swap
  // the results.
  FakeSeat me(1, B, 7), opponent(0, W, 3);
  FakeHub hub;
  GameEndReport report;
  report.EndState = {c.seat0, c.seat1};
  EXPECT_EQ(engine.ReadEndStates(report, me, opponent, hub), c.winner);
  EXPECT_EQ(me.state, c.mine);
  EXPECT_EQ(opponent.state, c.theirs);
}

// A loss on one side does not make the other the winner: with None against Lost the answer stays
// -1.
INSTANTIATE_TEST_SUITE_P(
    Results, EndStates,
    ::testing::Values(EndCase{"local_seat_won", EndState::Lost, EndState::Win, B, EndState::Win, EndState::Lost},
                      EndCase{"opponent_won", EndState::Win, EndState::Lost, W, EndState::Lost, EndState::Win},
                      // Both offline seats lost: nobody won.
                      EndCase{"both_lost", EndState::Lost, EndState::Lost, -1, EndState::Lost, EndState::Lost},
                      EndCase{"not_over", EndState::None, EndState::None, -1, EndState::None, EndState::None},
                      EndCase{"opponent_undecided", EndState::None, EndState::Lost, -1, EndState::Lost,
                              EndState::None}),
    [](const auto& info) { return std::string(info.param.name); });

class EndStatesHub : public ::testing::Test {
 protected:
  EndStatesHub() { report.EndState = {EndState::Win, EndState::Lost}; }
  Engine engine;
  FakeHub hub;
  GameEndReport report;
};

TEST_F(EndStatesHub, ResultAndExpertPointsReachTheHub) {
  FakeSeat me(0, W, 4), opponent(1, B, 9);
  report.GameValue = 2;
  report.Multiplier = 4;
  // Expert points are matched by player, not by position: player 4 is listed last and gets 8,
  // player 9 is listed first and gets 5, and the 99 of player 2 is ignored.
  report.Seats = {frameSeat(9, 5), frameSeat(2, 99), frameSeat(4, 8)};
  EXPECT_EQ(engine.ReadEndStates(report, me, opponent, hub), W);
  EXPECT_EQ(hub.fields, (std::map<std::string, int>{
                            {"GameValue", 2}, {"CubeMultiplier", 4}, {"MyExpertPoints", 8}, {"OppExpertPoints", 5}}));
}

TEST_F(EndStatesHub, SeatNumberOutsideTheEventReadsNoEndState) {
  // The report has entries for seats 0 and 1, so seat 2 must not be used as an index. The local
  // state stays None and no winner is named, even though seat 0 is marked as won.
  FakeSeat me(2, W, 0), opponent(1, B, 1);
  EXPECT_EQ(engine.ReadEndStates(report, me, opponent, hub), -1);
  EXPECT_EQ(me.state, EndState::None);
}

}  // namespace
