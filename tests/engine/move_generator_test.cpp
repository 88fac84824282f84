/*
 * Checks the listing of moves, making and taking back a move, pip counts, the race test, text
 * forms and the simulation's one-die listing. The table host works through Engine objects and the
 * simulation host through static functions of sim::Engine, and several tests give both the same
 * kind of board. Each host has a static currentColor that outlives a test, so a test that depends
 * on it sets it first.
 */
#include <gtest/gtest.h>

#include <random>

#include "config/globals.h"
#include "engine_fixture.h"

namespace {

using namespace testing_board;

// The two expectations are separate because the hosts can differ. With one white checker on 21 and
// a roll of 3-2, both dice reach 26, past the edge; only the simulation lists that as 21->25.
struct ListingCase {
  const char* name;
  Points board;
  int color;
  Roll dice;
  Pairs table;  // listed by the table host, in order
  Pairs sim;    // listed by the simulation host, in order
};

void PrintTo(const ListingCase& c, std::ostream* out) { *out << c.name; }

class Listing : public ::testing::TestWithParam<ListingCase> {};

TEST_P(Listing, BothHostsListTheExpectedMovesInOrder) {
  const ListingCase& c = GetParam();
  // Order counts as well as content. For the start position and 3-1, each point lists the 3, then
  // the 1, then both together; 12->13 is missing because black holds 13, while 12->16 is still
  // reached over 15.
  EXPECT_EQ(listTable(c.board, c.color, c.dice).moves, c.table);
  EXPECT_EQ(listSim(c.board, c.color, c.dice).moves, c.sim);
}

// Copied from the globals, while the listing, pip counts and strings expected below are written
// out for this layout; a change to start_pos means changing them too.
const Points kStart = [] {
  Points p{};
  for (int i = 0; i < 26; ++i) p[i] = Globals::start_pos[i];
  return p;
}();

INSTANTIATE_TEST_SUITE_P(
    Positions, Listing,
    ::testing::Values(
        ListingCase{"bar_entry_blocked_combination",
                    points({{0, 1}, {12, 14}, {8, -2}, {24, -13}}),
                    0,
                    roll(3, 5),
                    {{0, 3}, {0, 5}},
                    {{0, 3}, {0, 5}}},
        ListingCase{
            "two_on_bar_doublet_single_step", points({{0, 2}, {12, 13}, {24, -15}}), 0, roll(4, 4), {{0, 4}}, {{0, 4}}},
        ListingCase{"bear_off_with_larger_die_from_rearmost",
                    points({{20, 1}, {24, 1}, {1, -15}}),
                    0,
                    roll(6, 1),
                    {{20, 21}, {20, 25}, {24, 25}},
                    {{20, 21}, {20, 25}, {24, 25}}},
        ListingCase{"combined_overshoot_only_in_simulation",
                    points({{21, 1}, {1, -15}}),
                    0,
                    roll(3, 2),
                    {{21, 24}, {21, 23}},
                    {{21, 24}, {21, 23}, {21, 25}}},
        ListingCase{"doublet_no_conversion_beside_normal_move",
                    points({{22, 1}, {24, 1}, {1, -15}}),
                    0,
                    roll(2, 2),
                    {{22, 24}},
                    {{22, 24}}},
        ListingCase{"black_mirror_of_bear_off",
                    points({{5, -1}, {1, -1}, {24, 15}}),
                    1,
                    roll(6, 1),
                    {{1, 0}, {5, 4}, {5, 0}},
                    {{1, 0}, {5, 4}, {5, 0}}},
        ListingCase{
            "start_position_white_3_1",
            kStart,
            0,
            roll(3, 1),
            {{1, 4}, {1, 2}, {1, 5}, {12, 15}, {12, 16}, {17, 20}, {17, 18}, {17, 21}, {19, 22}, {19, 20}, {19, 23}},
            {{1, 4}, {1, 2}, {1, 5}, {12, 15}, {12, 16}, {17, 20}, {17, 18}, {17, 21}, {19, 22}, {19, 20}, {19, 23}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MoveApplication, HitRaisesHitValueAndUnmoveRestoresEverything) {
  Engine engine;
  Position pos = tablePosition(points({{7, 1}, {10, -1}, {24, -14}, {1, 14}}), 0, roll(3, 1));
  const Position before = pos;
  // White lands on a lone black checker, which goes to black's bar at 25 while white takes the
  // point.
  UnMove undo = engine.move(7, 10, pos, 0);
  EXPECT_EQ(pos.point[10], 1);
  EXPECT_EQ(pos.point[25], -1);
  EXPECT_EQ(pos.hitValue, 30);
  // The undo record belongs to this one move, so it is passed back with the same from and to.
  engine.unmove(undo, 7, 10, pos);
  EXPECT_EQ(pos.point, before.point);
  EXPECT_EQ(pos.hitValue, 0);

  // The mirrored hit: black moves down from 15 to 12 and the white checker goes to the bar at 0.
  sim::Pos simPos = simPosition(points({{15, -1}, {12, 1}, {1, 14}, {24, -14}}), 1, roll(3, 1));
  UnMove simUndo = sim::Engine::move(15, 12, simPos, 1);
  EXPECT_EQ(simPos.Point[12], -1);
  EXPECT_EQ(simPos.Point[0], 1);
  EXPECT_EQ(simPos.hitValue, 24);
  sim::Engine::unmove(simUndo, 15, 12, simPos);
  EXPECT_EQ(simPos.Point[15], -1);
  EXPECT_EQ(simPos.Point[12], 1);
  EXPECT_EQ(simPos.Point[0], 0);
}

TEST(MoveApplication, BearOffLeavesBorneOffCountsAlone) {
  sim::Pos pos = simPosition(points({{24, 1}, {1, -15}}), 0, roll(1, 2));
  const auto home = pos.Home;
  sim::Engine::move(24, 25, pos, 0);
  EXPECT_EQ(pos.Point[24], 0);
  // Point 25 is white's bear-off target but also black's bar, so the checker leaves 24 without
  // being stored there. Home stays unchanged too: move does not keep the count of checkers borne
  // off.
  EXPECT_EQ(pos.Point[25], 0);
  EXPECT_EQ(pos.Home, home);
}

TEST(Counting, PipsAndRaceTest) {
  Engine engine;
  engine.P = std::make_unique<Position>(tablePosition(kStart, 0, roll(1, 2)));
  // White's pips are 25 minus the point for each checker: 2 * 24 + 5 * 13 + 3 * 8 + 5 * 6 = 167.
  // Black's layout mirrors it.
  EXPECT_EQ(engine.getPip(0), 167);
  EXPECT_EQ(engine.getPip(1), 167);
  EXPECT_EQ(Engine().getPip(0), 0);  // no mirror yet
  EXPECT_EQ(sim::Engine::GetPip(nullptr, 1), 0);

  // The race check takes no colour argument, so the static colour of each host is set before its
  // calls.
  Engine::currentColor = 0;
  EXPECT_EQ(engine.checkRacePosition(*engine.P), 0);
  // White on 20 and black on 5 have already passed each other, so no contact is left.
  Position race = tablePosition(points({{20, 15}, {5, -15}}), 0, roll(1, 2));
  EXPECT_EQ(engine.checkRacePosition(race), 1);
  sim::Engine::currentColor = 1;
  EXPECT_EQ(sim::Engine::CheckRacePosition(simPosition(points({{20, 15}, {5, -15}}), 1, roll(1, 2))), 1);
  // White on 3 still has to get past black on 5, so this is not a race.
  EXPECT_EQ(sim::Engine::CheckRacePosition(simPosition(points({{3, 15}, {5, -15}}), 1, roll(1, 2))), 0);
}

TEST(TextForms, PositionAndMoves) {
  Position pos = tablePosition(kStart, 0, roll(5, 2));
  pos.DiceUsed[0] = true;
  EXPECT_EQ(pos.ToString(), "0,2,0,0,0,0,-5,0,-3,0,0,0,5,-5,0,0,0,3,0,5,0,0,0,0,-2,0");
  EXPECT_EQ(pos.GetDiceString(), "5 2 0 0");
  EXPECT_EQ(pos.GetDiceUsedString(), "True False False False");
  EXPECT_EQ(TurnClass(3, 7).ToString(), "3->7");
  // The trailing space is part of the simulation's form, for moves and for positions; the table
  // host writes neither.
  EXPECT_EQ(sim::Move(3, 7, 0).ToString(), "3->7 ");
  EXPECT_EQ(simPosition(kStart, 0, roll(1, 2)).ToString(), "0 2 0 0 0 0 -5 0 -3 0 0 0 5 -5 0 0 0 3 0 5 0 0 0 0 -2 0 ");
  // The same three arguments give a different default for single in each host.
  EXPECT_TRUE(sim::Move(1, 2, 0).single);
  EXPECT_FALSE(Move(1, 2, 0).single);
}

TEST(SimPosition, BuiltFromTheFrameBoard) {
  sim::Position board;
  board.Point = {0, 2};
  board.Home = {3, 4};
  board.Dice = {6, 6, 6, 6};
  // The frame holds these flags as numbers; indexes 1 and 2, read back below, lie on either side
  // of the change from used to free.
  board.DiceUsed = {1, 1, 0, 0};
  board.Pasch = true;
  board.CurrentColor = 1;
  board.NormalMoveCount = 5;
  board.EndMovesAllowed = true;
  sim::Pos pos(board);
  EXPECT_EQ(pos.Point, board.Point);
  EXPECT_EQ(pos.Home, board.Home);
  EXPECT_TRUE(pos.GetDiceUsed(1));
  EXPECT_FALSE(pos.GetDiceUsed(2));
  EXPECT_TRUE(pos.Pasch);
  EXPECT_EQ(pos.CurrentColor, 1);
  EXPECT_EQ(pos.NormalMoveCount, 5);
  EXPECT_TRUE(pos.EndMovesAllowed);
  // Moves and hitValue start empty rather than coming from the frame.
  EXPECT_TRUE(pos.Moves.empty());
  EXPECT_EQ(pos.hitValue, 0);
}

// Random boards, many of them bearing off: the search's one-die listing
// gives what the generator lists with only that die free.
TEST(OneDieListing, MatchesTheGeneratorWithOneDieFree) {
  // The fixed seed repeats the same boards on one standard library; another may map the numbers to
  // ranges differently.
  std::mt19937 rng(5);
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
  int bearOffs = 0;
  for (int round = 0; round < 20000; ++round) {
    Points p{};
    // Even rounds place checkers only in the home boards, apart from those sent to the bar, so
    // that many positions can bear off.
    const bool homeGame = round % 2 == 0;
    for (int color : {0, 1}) {
      int left = pick(1, 15);
      while (left > 0) {
        int at = homeGame ? (color == 0 ? pick(19, 24) : pick(1, 6)) : pick(0, 25);
        if (pick(0, 9) == 0) at = color == 0 ? 0 : 25;
        // A point holds one signed count, so both colours cannot share it: adding a white checker
        // to -2 would give -1 and lose a black one. Such a pick, or the other side's bar, is drawn
        // again without lowering left.
        if (bg::checkersOf(p[at], 1 - color) > 0 || (color == 0 && at == 25) || (color == 1 && at == 0)) continue;
        p[at] += color == 0 ? 1 : -1;
        --left;
      }
    }
    const int color = pick(0, 1);
    const int a = pick(1, 6), b = pick(1, 6);
    sim::Engine::currentColor = color;
    for (int die = 0; die < (a == b ? 4 : 2); ++die) {
      sim::Pos pos = simPosition(p, color, roll(a, b));
      // Every die but one is marked used, which makes the full generator list single steps of that
      // die; a doublet is tried with each of its four dice.
      for (int i = 0; i < 4; ++i) pos.SetDiceUsed(i, i != die);
      const std::vector<sim::Move> expected = sim::Engine::GetValidMoves(pos);
      sim::Engine::DieMoves fast;
      const int count = sim::Engine::ListMovesOfDie(pos, die, fast);
      // Only the first count entries of the buffer are filled, so just those are compared, order
      // included.
      ASSERT_EQ(std::vector<sim::Move>(fast.begin(), fast.begin() + count), expected)
          << "round " << round << " die " << die << " " << pos.ToString();
      for (const sim::Move& m : expected) bearOffs += m.to == bg::homeOf(color);
    }
  }
  // Guards the test itself: without enough bear-offs among the random boards, agreement would say
  // little about them.
  EXPECT_GT(bearOffs, 1000);
}

}  // namespace
