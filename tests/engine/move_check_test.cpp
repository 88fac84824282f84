#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <sstream>

#include "engine_fixture.h"
#include "play_oracle.h"
#include "shell/config/globals.h"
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
        CheckCase{"bar_entry_with_three_then_six", points({{0, 1}, {12, 14}, {9, -2}, {15, -2}, {24, -11}}), 0,
                  roll(6, 3), {{0, 6}}},
        // Every order bears off both checkers.
        CheckCase{"black_bear_off_every_order", points({{3, -1}, {2, -1}, {24, 15}}), 1, roll(1, 3), {}},
        // One checker, no move after either die: the higher die must be played.
        CheckCase{"higher_die_single_checker", points({{1, 1}, {24, 14}, {11, -2}, {12, -13}}), 0, roll(6, 4),
                  {{1, 5}}},
        CheckCase{"bar_entry_higher_die", points({{0, 1}, {24, 14}, {12, -2}, {15, -2}, {9, -2}, {4, -9}}), 0,
                  roll(6, 3), {{0, 3}}},
        // Only the second die is left: nothing to mark when it can be played.
        CheckCase{"one_die_left", points({{1, 1}, {12, 14}, {24, -15}}), 0, withUsed(roll(3, 5), {0}), {}},
        // The last checker off with either die counts as using both.
        CheckCase{"last_checker_either_die", points({{24, 1}, {1, -15}}), 0, roll(6, 1), {}}),
    [](const auto& info) { return std::string(info.param.name); });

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
      ASSERT_EQ(!marked, permitted.count(move) > 0)
          << (listing == &table ? "table" : "sim") << " move " << move.first << "->" << move.second << " " << describe();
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
