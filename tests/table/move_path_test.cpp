/*
 * Builds backgammon positions and rolls, and checks how a checker's way from a start to a target
 * splits into single dice steps. Each case goes through two routes: the next-step rule applied in
 * a loop, and the search for a path whose every step is legal. Both answers are stored per case,
 * since the two agree in most positions and part in some bear-offs. The step lists are compared in
 * order and by die index, so the right squares with the wrong die still fail. A separate test pins
 * where a die lands at the edges of the board.
 */
#include "table/move_path.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using table::PathStep;
using table::TurnDice;

// A board from (point, signed count) pairs: white positive, black negative.
bg::Points board(std::initializer_list<std::pair<int, int>> counts) {
  // Value-initialised, so a point that is not listed holds no checkers.
  bg::Points p{};
  // Assigns rather than adds: a point listed twice keeps its last count.
  for (auto [nr, count] : counts) p[nr] = count;
  return p;
}

// A doublet fills all four dice with the same number, while other rolls leave the last two at 0:
// roll(5, 5) gives 5 5 5 5, roll(6, 1) gives 6 1 0 0.
TurnDice roll(int a, int b) {
  TurnDice d;
  d.pasch = a == b;
  d.value = {a, b, a == b ? a : 0, a == b ? a : 0};
  return d;
}

struct PathCase {
  const char* name;
  bg::Points point;
  int color;
  TurnDice dice;
  int start, end;
  std::vector<PathStep> plainRule;  // what the next-step rule alone builds (empty: it fails)
  // nullopt means the target must be refused, which is a different answer from a path without
  // steps.
  std::optional<std::vector<PathStep>> legal;
  // GoogleTest finds this by argument-dependent lookup and prints the name for a failing case
  // instead of its raw bytes.
  friend void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }
};

// The plain rule applied step by step until the target or a failure.
std::vector<PathStep> plainPath(const PathCase& c) {
  // A working copy, because the dice are used up along the way and the case itself is const.
  TurnDice dice = c.dice;
  std::vector<PathStep> path;
  int at = c.start;
  // A roll has at most four dice, so four rounds are enough for the longest path.
  for (int guard = 0; guard < 4 && at != c.end; ++guard) {
    const TurnDice before = dice;
    auto next = table::GetNextPoint(c.point, c.color, dice, at, c.end);
    // A failure on the way drops the steps gathered so far, so a half-built path also counts as
    // empty.
    if (!next) return {};
    // The call returns only the point, so the die is found by comparing the flags: it is the first
    // index whose used flag changed. This relies on a successful call marking a die.
    int die = 0;
    while (before.used[die] == dice.used[die]) ++die;
    path.push_back({at, *next, die});
    at = *next;
  }
  // Running out of rounds short of the target counts as a failure too.
  return at == c.end ? path : std::vector<PathStep>{};
}

class MovePath : public ::testing::TestWithParam<PathCase> {};

TEST_P(MovePath, BuildsEveryStepLegalKeepingThePreferredOrderWhereItIsLegal) {
  const PathCase& c = GetParam();
  EXPECT_EQ(plainPath(c), c.plainRule);
  EXPECT_EQ(table::LegalPath(c.point, c.color, c.dice, c.start, c.end), c.legal);
}

const bg::Points kBlackHome = board({{3, -15}});

// The two expected paths differ where bearing off depends on the other checkers. With white on 19
// and 21 and a roll of 5 and 2, the plain rule goes 19 to 24 and then off with the 2, although a
// checker still stands further back on 21. The legal order plays the 2 first, 19 to 21, and then
// the 5 bears off from the rearmost point.
INSTANTIATE_TEST_SUITE_P(
    Table, MovePath,
    ::testing::
        Values(
            PathCase{"LargerOpenDieFirstThenTheExactOne",
                     board({{13, 1}, {1, 14}, {24, -15}}),
                     0,
                     roll(6, 1),
                     13,
                     20,
                     {{13, 19, 0}, {19, 20, 1}},
                     std::vector<PathStep>{{13, 19, 0}, {19, 20, 1}}},
            PathCase{"BlockedLandingUsesTheSmallerDieFirst",
                     board({{13, 1}, {1, 14}, {19, -2}, {24, -13}}),
                     0,
                     roll(6, 1),
                     13,
                     20,
                     {{13, 14, 1}, {14, 20, 0}},
                     std::vector<PathStep>{{13, 14, 1}, {14, 20, 0}}},
            // A single opposing checker can be hit: its point is open for the larger die.
            PathCase{"ABlotOnTheWayIsOpenForTheLargerDie",
                     board({{13, 1}, {1, 14}, {19, -1}, {24, -14}}),
                     0,
                     roll(6, 1),
                     13,
                     20,
                     {{13, 19, 0}, {19, 20, 1}},
                     std::vector<PathStep>{{13, 19, 0}, {19, 20, 1}}},
            PathCase{"ExactDieBeforeTheLargerOne",
                     board({{5, 1}, {1, 14}, {24, -15}}),
                     0,
                     roll(6, 3),
                     5,
                     8,
                     {{5, 8, 1}},
                     std::vector<PathStep>{{5, 8, 1}}},
            PathCase{"DoubletOfFivesBuildsFourSteps",
                     board({{1, 2}, {12, 13}, {24, -15}}),
                     0,
                     roll(5, 5),
                     1,
                     21,
                     {{1, 6, 0}, {6, 11, 1}, {11, 16, 2}, {16, 21, 3}},
                     std::vector<PathStep>{{1, 6, 0}, {6, 11, 1}, {11, 16, 2}, {16, 21, 3}}},
            PathCase{"EqualDiceTakeTheFirstInIndexOrder",
                     board({{1, 2}, {12, 13}, {24, -15}}),
                     0,
                     roll(6, 6),
                     1,
                     7,
                     {{1, 7, 0}},
                     std::vector<PathStep>{{1, 7, 0}}},
            PathCase{"BearOffFromTheLastPointWithTheLargerDie",
                     board({{22, 1}, {24, 14}, {3, -15}}),
                     0,
                     roll(6, 5),
                     22,
                     25,
                     {{22, 25, 0}},
                     std::vector<PathStep>{{22, 25, 0}}},
            PathCase{"BearOffWithALaterCheckerBehindTakesTheLegalOrder",
                     board({{19, 1}, {21, 1}, {3, -15}}),
                     0,
                     roll(5, 2),
                     19,
                     25,
                     {{19, 24, 0}, {24, 25, 1}},
                     std::vector<PathStep>{{19, 21, 1}, {21, 25, 0}}},
            // Only one die can be played: the higher one must be, although the smaller reaches the tray exactly.
            PathCase{"LastCheckerBearsOffWithTheHigherDie",
                     board({{24, 1}, {3, -15}}),
                     0,
                     roll(6, 1),
                     24,
                     25,
                     {{24, 25, 1}},
                     std::vector<PathStep>{{24, 25, 0}}},
            PathCase{"BlackMovesDownAndBearsOffAtZero",
                     board({{24, -1}, {1, -14}, {13, 15}}),
                     1,
                     roll(3, 1),
                     24,
                     20,
                     {{24, 21, 0}, {21, 20, 1}},
                     std::vector<PathStep>{{24, 21, 0}, {21, 20, 1}}},
            PathCase{"TargetNoLegalPathReachesIsRefused",
                     board({{13, 1}, {1, 14}, {19, -2}, {14, -2}, {24, -11}}),
                     0,
                     roll(6, 1),
                     13,
                     20,
                     {},
                     std::nullopt},
            PathCase{
                "UsedDiceAreLeftOut",
                board({{13, 1}, {1, 14}, {24, -15}}),
                0,
                [] {
                  TurnDice d = roll(6, 1);
                  // With the 6 spent only the 1 is left, so the single step from 13 to 14 must
                  // carry die index 1, not 0.
                  d.used[0] = true;
                  return d;
                }(),
                13,
                14,
                {{13, 14, 1}},
                std::vector<PathStep>{{13, 14, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

// White counts up and stops at 25, black counts down and stops at 0: 22 + 6 = 28 becomes 25, and 3
// - 5 = -2 becomes 0. The same numbers are also starts for the other direction, so white from 0
// with a 3 lands on 3 and black from 25 on 22.
TEST(MovePathLanding, BeyondTheBoardIsTheColoursTray) {
  EXPECT_EQ(table::LandingPoint(0, 22, 6), 25);
  EXPECT_EQ(table::LandingPoint(1, 3, 5), 0);
  EXPECT_EQ(table::LandingPoint(0, 0, 3), 3);
  EXPECT_EQ(table::LandingPoint(1, 25, 3), 22);
}

}  // namespace
