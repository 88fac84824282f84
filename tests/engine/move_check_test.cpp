#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <sstream>

#include "config/globals.h"
#include "engine_fixture.h"
#include "play_oracle.h"
#include "support/log_capture.h"

namespace {

using namespace testing_board;

struct CheckCase {
  const char* name;
  Points board;
  int color;
  Roll dice;
  Pairs illegal;  // marked moves, in listing order (both hosts)
};

void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }

class MoveCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(MoveCheck, MarksExactlyThePlaysTheRulesForbid) {
  const CheckCase& c = GetParam();
  EXPECT_EQ(listTable(c.board, c.color, c.dice).illegal, c.illegal);
  EXPECT_EQ(listSim(c.board, c.color, c.dice).illegal, c.illegal);
}

Roll withUsed(Roll r, std::initializer_list<int> used) {
  for (int i : used) r.used[i] = true;
  return r;
}

INSTANTIATE_TEST_SUITE_P(
    Rolls, MoveCheck,
    ::testing::Values(
        // Entering with the 3 and then playing 12->18 uses both dice; the 6 strands the 3.
        CheckCase{"bar_entry_with_three_then_six",
                  points({{0, 1}, {12, 14}, {9, -2}, {15, -2}, {24, -11}}),
                  0,
                  roll(6, 3),
                  {{0, 6}}},
        // Every order bears off both checkers.
        CheckCase{"black_bear_off_every_order", points({{3, -1}, {2, -1}, {24, 15}}), 1, roll(1, 3), {}},
        // One checker, no move after either die: the higher die must be played.
        CheckCase{
            "higher_die_single_checker", points({{1, 1}, {24, 14}, {11, -2}, {12, -13}}), 0, roll(6, 4), {{1, 5}}},
        CheckCase{"bar_entry_higher_die",
                  points({{0, 1}, {24, 14}, {12, -2}, {15, -2}, {9, -2}, {4, -9}}),
                  0,
                  roll(6, 3),
                  {{0, 3}}},
        // Only the second die is left: nothing to mark when it can be played.
        CheckCase{"one_die_left", points({{1, 1}, {12, 14}, {24, -15}}), 0, withUsed(roll(3, 5), {0}), {}},
        // The last checker goes off with either die, which leaves the other one
        // unused: only one die can be used, so the 6 must bear it off.
        CheckCase{"last_checker_either_die", points({{24, 1}, {1, -15}}), 0, roll(6, 1), {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Bear-offs where a hit on the way uses both dice. Bearing off the last
// checker leaves the dice not played unused, so a bear-off with one die is
// refused where the checker can hit first and still come off; a listed
// bear-off that one die makes stands for that die alone.
INSTANTIATE_TEST_SUITE_P(
    BearOffs, MoveCheck,
    ::testing::Values(
        // White's last checker: 23->24 hits, 24->off with the 6; 23->off alone uses one die.
        CheckCase{
            "white_last_checker_hits_on_the_way", points({{23, 1}, {24, -1}, {1, -14}}), 0, roll(6, 1), {{23, 25}}},
        CheckCase{"black_last_checker_hits_on_the_way", points({{2, -1}, {1, 1}, {24, 14}}), 1, roll(6, 1), {{2, 0}}},
        // The same without a blot: bearing off with the 6 alone still wastes the 1.
        CheckCase{"white_last_checker_steps_then_bears_off", points({{23, 1}, {1, -15}}), 0, roll(6, 1), {{23, 25}}},
        // An exact bear-off of the last checker when the 1 can hit first.
        CheckCase{"white_last_checker_exact_six_strands_the_one",
                  points({{19, 1}, {20, -1}, {1, -14}}),
                  0,
                  roll(6, 1),
                  {{19, 25}}},
        // The rear checker hits on 21 and goes off with the 6; off with the 6
        // alone leaves the 1 blocked for the checker on 22.
        CheckCase{"white_rear_checker_hits_with_one_in_front",
                  points({{20, 1}, {22, 1}, {21, -1}, {23, -2}, {1, -12}}),
                  0,
                  roll(6, 1),
                  {{20, 25}}},
        CheckCase{"black_rear_checker_hits_with_one_in_front",
                  points({{5, -1}, {3, -1}, {4, 1}, {2, 2}, {24, 12}}),
                  1,
                  roll(6, 1),
                  {{5, 0}}},
        // A checker behind: the front checker may not bear off with the 6, so
        // the 6 bears off the one behind and the 1 hits; nothing is refused.
        CheckCase{"white_checker_behind_the_hitter", points({{19, 1}, {23, 1}, {24, -1}, {1, -14}}), 0, roll(6, 1), {}},
        CheckCase{"black_checker_behind_the_hitter", points({{6, -1}, {2, -1}, {1, 1}, {24, 14}}), 1, roll(6, 1), {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Every case above also agrees with the plain enumerator of whole plays.
TEST_P(MoveCheck, AgreesWithTheOracleOfWholePlays) {
  const CheckCase& c = GetParam();
  const TableListing listing = listTable(c.board, c.color, c.dice);
  std::vector<int> dice;
  for (int i = 0; i < (c.dice.pasch ? 4 : 2); ++i)
    if (!c.dice.used[i]) dice.push_back(c.dice.dice[i]);
  oracle::Board board{c.board, offCounts(c.board)};
  const auto permitted = oracle::permittedStarts(oracle::plays(board, c.color, dice), c.color);
  for (const auto& move : listing.moves) {
    const bool marked = std::find(listing.illegal.begin(), listing.illegal.end(), move) != listing.illegal.end();
    EXPECT_EQ(!marked, permitted.count(move) > 0) << move.first << "->" << move.second;
  }
}

TEST(MoveCheckTrace, MarkedMovesWriteTwoTraceLines) {
  bool saved = Globals::LOG_VOSK;
  Globals::LOG_VOSK = true;
  LogCapture log;
  listTable(points({{0, 1}, {12, 14}, {9, -2}, {15, -2}, {24, -11}}), 0, roll(6, 3));
  listTable(points({{1, 1}, {24, 14}, {11, -2}, {12, -13}}), 0, roll(6, 4));
  Globals::LOG_VOSK = saved;
  ASSERT_EQ(log.lines.size(), 4u);
  EXPECT_TRUE(log.contains("0->6 turns after move: 0 -> Illegal (Sonderfall 1)"));
  EXPECT_TRUE(log.contains("Illegal 0 : { 1,0,0,0,0,0,0,0,0,-2,0,0,14,0,0,-2,0,0,0,0,0,0,0,0,-11,0 }; // 6/3"));
  EXPECT_TRUE(log.contains("1->5 turns after move: 0 -> Illegal (Sonderfall 2)"));
}

TEST(MoveCheckTrace, UnlistedPairIsNotIllegal) {
  Engine engine;
  EXPECT_FALSE(engine.CheckIllegal(3, 5));
}

// Random positions from random play, compared with the oracle at every
// listing of a turn: full dice, and after each step of a permitted play.
class OracleComparison : public ::testing::TestWithParam<unsigned> {};

struct State {
  oracle::Board board;
  int color = 0;
  Roll dice;
};

std::vector<int> freeDice(const Roll& r) {
  std::vector<int> dice;
  for (int i = 0; i < (r.pasch ? 4 : 2); ++i)
    if (!r.used[i]) dice.push_back(r.dice[i]);
  return dice;
}

void markUsed(Roll& r, int die) {
  for (int i = 0; i < 4; ++i)
    if (!r.used[i] && r.dice[i] == die) {
      r.used[i] = true;
      return;
    }
}

void compareWithOracle(const State& s, std::set<std::pair<int, int>>* checkedStarts) {
  const oracle::Result expected = oracle::plays(s.board, s.color, freeDice(s.dice));
  const auto permitted = oracle::permittedStarts(expected, s.color);
  const auto singles = oracle::permittedStarts(expected, s.color, true);
  const TableListing table = listTable(s.board.pt, s.color, s.dice);
  const TableListing simulation = listSim(s.board.pt, s.color, s.dice);
  auto describe = [&] {
    std::ostringstream text;
    text << "color " << s.color << " dice " << s.dice.dice[0] << "-" << s.dice.dice[1] << " used";
    for (bool u : s.dice.used) text << (u ? " 1" : " 0");
    text << " board";
    for (int c : s.board.pt) text << " " << c;
    return text.str();
  };
  for (const TableListing* listing : {&table, &simulation}) {
    for (const auto& move : listing->moves) {
      const bool marked = std::find(listing->illegal.begin(), listing->illegal.end(), move) != listing->illegal.end();
      ASSERT_EQ(!marked, permitted.count(move) > 0) << (listing == &table ? "table" : "sim") << " move " << move.first
                                                    << "->" << move.second << " " << describe();
      if (checkedStarts) checkedStarts->insert(move);
    }
  }
  for (const auto& start : singles)
    ASSERT_TRUE(std::find(table.moves.begin(), table.moves.end(), start) != table.moves.end())
        << "permitted step not listed " << start.first << "->" << start.second << " " << describe();
}

TEST_P(OracleComparison, EveryListingAgreesWithTheOracle) {
  std::mt19937 rng(GetParam());
  auto die = [&] { return std::uniform_int_distribution<int>(1, 6)(rng); };
  State s;
  auto newGame = [&] {
    s.board = {};
    for (int i = 0; i < 26; ++i) s.board.pt[i] = Globals::start_pos[i];
    s.color = static_cast<int>(rng() % 2);
  };
  newGame();
  int pairs = 0;
  std::set<std::pair<int, int>> seen;
  const int kPairs = 10000;
  while (pairs < kPairs) {
    s.dice = roll(die(), die());
    compareWithOracle(s, &seen);
    if (HasFatalFailure()) return;
    ++pairs;
    const oracle::Result result = oracle::plays(s.board, s.color, freeDice(s.dice));
    if (!result.plays.empty()) {
      const auto& line = result.plays[rng() % result.plays.size()];
      for (size_t k = 0; k < line.size(); ++k) {
        oracle::play(s.board, s.color, line[k].from, line[k].to);
        markUsed(s.dice, line[k].die);
        if (k + 1 < line.size() && s.board.off[s.color] < 15) {
          compareWithOracle(s, nullptr);
          if (HasFatalFailure()) return;
          ++pairs;
        }
      }
    }
    if (s.board.off[s.color] == 15) {
      newGame();
      continue;
    }
    s.color = 1 - s.color;
  }
  EXPECT_GT(seen.size(), 200u);  // the positions reach bar entries, bear-offs and hits alike
}

INSTANTIATE_TEST_SUITE_P(Seeds, OracleComparison, ::testing::Range(1u, 11u));

}  // namespace
