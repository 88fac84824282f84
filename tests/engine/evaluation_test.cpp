/*
 * Pins the position scoring shared by the simulation and the table, from the mover's view of the
 * board through the published evaluator's inputs and the heuristic terms to the final score per
 * level. Fixed positions are compared bit by bit on both hosts. The simulation engine keeps its
 * pip counts, race flag, aggression, colour, move slots and best line in static members, so the
 * tests write the ones they depend on before scoring. The closing tests cover the recording of the
 * best line, special scores and the table's trace output.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include "config/globals.h"
#include "engine/engine.h"
#include "engine/evaluation_tables.h"
#include "engine/sim_evaluate.h"
#include "engine_fixture.h"
#include "scripted_random.h"
#include "support/log_capture.h"

namespace {

using namespace testing_board;
using View = bg::MoverView;

// Uses the board layout of the tests: 0 is white's bar, 1 to 24 are the points and 25 is black's
// bar.
const Points kStart = [] {
  Points p{};
  for (int i = 0; i < 26; ++i) p[i] = Globals::start_pos[i];
  return p;
}();

// {view index, count} pairs in the mover's view; the rest empty.
View view(std::initializer_list<std::pair<int, int>> counts) {
  // Indices 1 to 24 are points counted down towards bearing off, 25 is the mover's bar and 0 the
  // opponent's. Index 26 holds the mover's checkers off, 27 the opponent's as a negative number.
  View v{};
  for (auto [index, count] : counts) v[index] = count;
  return v;
}

TEST(MoverView, EachColourSeesItsCheckersPositiveMovingDownToZero) {
  const Points board = points({{0, 1}, {3, -2}, {20, 4}, {25, -2}});
  View black, white;
  bg::makeMoverView(board, {3, 4}, bg::kBlack, black);
  bg::makeMoverView(board, {3, 4}, bg::kWhite, white);
  EXPECT_EQ(black, view({{0, -1}, {3, 2}, {20, -4}, {25, 2}, {26, 4}, {27, -3}}));
  // White's view mirrors the board, index = 25 - point: the four checkers on point 20 appear at 5,
  // and black's two on the bar at 25 appear at 0.
  EXPECT_EQ(white, view({{25, 1}, {22, -2}, {5, 4}, {0, -2}, {26, 3}, {27, -4}}));

  View fromStart;
  bg::makeMoverView(kStart, {0, 0}, bg::kWhite, fromStart);
  EXPECT_EQ(fromStart, view({{24, 2}, {13, 5}, {8, 3}, {6, 5}, {19, -5}, {17, -3}, {12, -5}, {1, -2}}));
}

// Five inputs belong to a point, starting at 5 x (24 - point). They stand for an opponent blot, an
// own blot, two or more own checkers, exactly three, and half the number above three. Point 20
// therefore starts at 20: its four checkers set 22 and put 0.5 into 24, but leave 23 at zero.
TEST(PublishedEvaluator, InputsEncodeEveryPointFromTwentyFourDown) {
  const View v = view({{24, -1}, {23, 1}, {22, 2}, {21, 3}, {20, 4}, {19, 7}, {0, -3}, {26, 6}});
  bg::PubInputs x;
  bg::setInputs(v, x);
  bg::PubInputs expected{};
  expected[0] = 1;                       // point 24: opponent blot
  expected[6] = 1;                       // point 23: own blot
  expected[12] = 1;                      // point 22: own point
  expected[17] = 1, expected[18] = 1;    // point 21: a point of exactly three
  expected[22] = 1, expected[24] = 0.5;  // point 20: (4 - 3) / 2
  expected[27] = 1, expected[29] = 2;    // point 19: (7 - 3) / 2
  expected[120] = 1.5;                   // three opponent checkers on the bar
  expected[121] = 6 / 15.0;              // six borne off
  EXPECT_EQ(x, expected);
}

TEST(PublishedEvaluator, AllCheckersOffScoresTheWinningValue) {
  // The win is decided by the fifteen checkers at index 26 alone, before the weights matter, so
  // the race and contact calls return the same value.
  EXPECT_EQ(bg::pubEval(0, view({{26, 15}, {3, -2}})), 100000000.0);
  EXPECT_EQ(bg::pubEval(1, view({{26, 15}})), 100000000.0);
}

TEST(PublishedEvaluator, ScoreIsTheDotProductWithTheRaceOrContactWeights) {
  // Point 6 starts at input 5 x 18 = 90, and its own-blot input is the next one, 91. The expected
  // sums add in ascending input order because floating-point addition depends on the order and the
  // comparison is exact.
  const View v = view({{6, 1}, {0, -2}, {26, 3}});
  // The published weights of the inputs set here: own blot on point 6, two
  // on the opponent's bar, three of fifteen off.
  EXPECT_EQ(bg::pubEval(1, v), 0.0 + sim::Pub::pub_wr[5 * 18 + 1] * 1.0 + sim::Pub::pub_wr[120] * 1.0 +
                                   sim::Pub::pub_wr[121] * (3 / 15.0));
  EXPECT_EQ(bg::pubEval(0, v), 0.0 + sim::Pub::pub_wc[5 * 18 + 1] * 1.0 + sim::Pub::pub_wc[120] * 1.0 +
                                   sim::Pub::pub_wc[121] * (3 / 15.0));
  EXPECT_EQ(sim::Pub::pub_wr[0], 0.0);
  EXPECT_EQ(sim::Pub::pub_wr[121], 3.42040);
  EXPECT_EQ(sim::Pub::pub_wc[0], 0.25696);
  EXPECT_EQ(sim::Pub::pub_wc[121], -2.75800);
}

// An unset input would add plus or minus zero, which does not change a sum started at 0.0. Leaving
// such inputs out must therefore give identical bits, provided the others are still added in the
// same order.
TEST(PublishedEvaluator, SumOverTheSetInputsHasTheBitsOfTheFullProduct) {
  std::mt19937 rng(11);
  for (int round = 0; round < 2000; ++round) {
    View v{};
    for (int k = 0; k <= 25; ++k) v[k] = std::uniform_int_distribution<int>(-6, 8)(rng) * (rng() % 3 == 0);
    // Index 0 holds opponent checkers and may not be positive.
    v[0] = -std::abs(v[0]);
    // At most 14 off, so the fixed winning value never replaces the sum being tested.
    v[26] = static_cast<int>(rng() % 15);
    bg::PubInputs x;
    bg::setInputs(v, x);
    for (int race : {0, 1}) {
      const auto& w = race ? sim::Pub::pub_wr : sim::Pub::pub_wc;
      double full = 0.0;
      for (int i = 0; i < 122; ++i) full += w[i] * x[i];
      // Comparing bit patterns also tells 0.0 from -0.0, which an ordinary comparison treats as
      // equal.
      ASSERT_EQ(std::bit_cast<uint64_t>(bg::pubEval(race, v)), std::bit_cast<uint64_t>(full)) << round;
    }
  }
}

struct HeuristicCase {
  const char* name;
  View view;
  int race;
  bg::DefaultEval expected;
};

// GoogleTest finds this overload by the parameter's type and prints the case name in place of the
// raw bytes.
void PrintTo(const HeuristicCase& c, std::ostream* out) { *out << c.name; }

class Heuristics : public ::testing::TestWithParam<HeuristicCase> {};

TEST_P(Heuristics, TermsOfThePosition) {
  const HeuristicCase& c = GetParam();
  const bg::DefaultEval e = bg::defaultEval(c.view, c.race);
  EXPECT_EQ(e.ANCHOR_HOME, c.expected.ANCHOR_HOME);
  EXPECT_EQ(e.PRIME, c.expected.PRIME);
  EXPECT_EQ(e.PRIME_START, c.expected.PRIME_START);
  EXPECT_EQ(e.PRIME_OPP_IN_FRONT, c.expected.PRIME_OPP_IN_FRONT);
  EXPECT_FLOAT_EQ(e.BLOT_DANGER, c.expected.BLOT_DANGER);
  EXPECT_EQ(e.STACK_MALUS, c.expected.STACK_MALUS);
  EXPECT_FLOAT_EQ(e.IMPORTANT_POINTS_BOTTOM, c.expected.IMPORTANT_POINTS_BOTTOM);
  EXPECT_FLOAT_EQ(e.IMPORTANT_POINTS_TOP, c.expected.IMPORTANT_POINTS_TOP);
  EXPECT_EQ(e.ESCAPES, c.expected.ESCAPES);
  EXPECT_EQ(e.OPP_ESCAPES, c.expected.OPP_ESCAPES);
  // defaultEval fills only the terms and leaves the total at zero.
  EXPECT_EQ(e.score, 0);
}

// The values are matched to the fields of DefaultEval by position, and behind lands in
// PRIME_OPP_IN_FRONT. All of them are numbers, so a changed field order there would still compile
// and mix up the terms.
bg::DefaultEval terms(float anchor, float prime, float primeStart, float behind, float blot, float stack, float bottom,
                      float top, float escapes, float oppEscapes) {
  return {anchor, prime, primeStart, behind, blot, stack, bottom, top, escapes, oppEscapes, 0};
}

// The blot factor is g = 1 + (0.03 + 0.005 x d) x d with d = 25 - point. For the last case d is 1
// and g is 1.035: the opponent 24 away hits with one roll of 36, double six, and the stack one
// away with 11, giving 1.035 x 1 + 1.035 x 11. The five checkers on point 4 in the second case
// cause its stack malus of 2.
INSTANTIATE_TEST_SUITE_P(Positions, Heuristics,
                         ::testing::Values(
                             // Two primes of two: the one nearer point 12 wins; three opponents behind it.
                             HeuristicCase{"equal_primes_first_met_wins",
                                           view({{10, 2}, {9, 3}, {5, 2}, {4, 2}, {3, -1}, {0, -2}, {11, -1}}), 0,
                                           terms(0, 2, 10, 3, 0, 0, 0.2f + 0.2f + 0.4f + 0.35f, 0, 6, 3)},
                             // A longer prime further down wins; the anchor is the lowest point 18..24 held.
                             HeuristicCase{
                                 "longest_prime_and_lowest_anchor",
                                 view({{10, 2}, {9, 2}, {6, 2}, {5, 2}, {4, 5}, {18, 2}, {21, 3}, {24, -1}}), 0,
                                 terms(18, 3, 6, 0, 0, 2, 0.2f + 0.2f + 0.25f + 0.4f + 0.35f, 0.2f + 0.0f, 5, 3)},
                             // A blot on 10 with an opponent six away (17 of 36 rolls) and an empty
                             // opponent bar in contact: g = 1 + (0.03 + 0.005 x 15) x 15.
                             HeuristicCase{"blot_seen_from_six_away", view({{10, 1}, {4, -2}}), 0,
                                           terms(0, 0, 0, 0, 2.575f * 17 + 0.1f * 2.575f * 3, 0, 0.2f, 0, 6, 5)},
                             // The same blot in a race: no danger from the empty bar.
                             HeuristicCase{"blot_in_race_bar_term_dropped", view({{10, 1}, {4, -2}}), 1,
                                           terms(0, 0, 0, 0, 2.575f * 17, 0, 0.2f, 0, 6, 5)},
                             // Several opponent checkers on one point count once.
                             HeuristicCase{"opponent_stack_counts_once", view({{24, 1}, {0, -2}, {23, -3}}), 1,
                                           terms(0, 0, 0, 0, 1.035f * 1 + 1.035f * 11, 0, 0, -0.5f, 4, 6)}),
                         [](const auto& info) { return std::string(info.param.name); });

struct AnchorCase {
  float anchorPoint;
  int deficit;
  float expected;
};

// The value is a base for the anchor point plus a bonus for the race deficit. The cases sit on the
// steps: 14 pips behind adds nothing, 15 adds 0.8, 34 adds 1.1 and 35 adds 1.5. Point 22 at 35
// thus gives -0.2 + 1.5 = 1.3. Without an anchor the result is 0 even when 40 behind.
TEST(EvalTerms, AnchorValueGrowsWithTheRaceDeficit) {
  for (const AnchorCase& c : {AnchorCase{20, 20, 1.0f + 0.8f}, AnchorCase{20, 0, 1.0f}, AnchorCase{24, 14, -1.0f},
                              AnchorCase{18, 15, 1.0f + 0.8f}, AnchorCase{21, 34, 0.5f + 1.1f},
                              AnchorCase{22, 35, -0.2f + 1.5f}, AnchorCase{23, -30, -0.9f}, AnchorCase{0, 40, 0.0f}}) {
    bg::DefaultEval e;
    e.ANCHOR_HOME = c.anchorPoint;
    EXPECT_FLOAT_EQ(bg::evalTerms(e, 0, c.deficit).anchor, c.expected) << c.anchorPoint << " " << c.deficit;
  }
}

// The hit term grows with the home points closed to the opponent: 12 / 24 + 0.35 x (6 - 5) = 0.85.
// With a hit the blot term becomes 72 / -36 - 0.35 x (6 - 4) = -2.7, without one it stays -2. The
// prime of three from point 6 gives 0.2 x 3 x 2 = 1.2, and the two opponents behind it add 2 x
// (0.25 + 0.4 + 0.35) = 2.
TEST(EvalTerms, HitBlotAndPrimeTermsAreSinglePrecisionWithFloatDivision) {
  bg::DefaultEval e = terms(0, 3, 6, 2, 72, 0, 0, 0, 4, 5);
  const bg::EvalTerms hit = bg::evalTerms(e, 12, 0);
  EXPECT_EQ(hit.hit, 0.5f + 0.35f * 1.0f);           // 12 / 24 is 0.5, not 0
  EXPECT_EQ(hit.blot, 72 / -36.0f + -0.35f * 2.0f);  // a hit makes the blots worse
  EXPECT_EQ(hit.prime, 0.2f * 3 * 2 + 2 * 0.25f + 2 * 0.4f + 2 * 0.35f);
  const bg::EvalTerms quiet = bg::evalTerms(e, 0, 0);
  EXPECT_EQ(quiet.hit, 0.0f);
  EXPECT_EQ(quiet.blot, -2.0f);
}

// Scores of fixed positions, pinned to the bit: every peer of a match must
// compute these exact doubles. Columns: simulation levels -1, 0 (draw 37),
// 1, 2, 3, 4, then the table's levels 0, 1, 2, 3.
struct GoldenCase {
  const char* name;
  Points board;
  std::array<int, 2> home;
  int mover, hitValue, race;
  std::array<double, 6> sim;
  std::array<double, 4> table;
};

void PrintTo(const GoldenCase& c, std::ostream* out) { *out << c.name; }

class GoldenScores : public ::testing::TestWithParam<GoldenCase> {};

// Makes the comparison exact, including the sign of zero; a tolerance would let the two hosts
// drift apart unnoticed.
uint64_t bits(double value) { return std::bit_cast<uint64_t>(value); }

TEST_P(GoldenScores, EveryLevelGivesTheSameBits) {
  const GoldenCase& c = GetParam();
  sim::Pos pos;
  pos.Point = c.board;
  pos.Home = c.home;
  pos.hitValue = c.hitValue;
  // These values are static and not part of the position, so they have to be written before the
  // first score; otherwise the result would depend on the test that ran before.
  sim::Engine::pip = {bg::pipCount(c.board, 0), bg::pipCount(c.board, 1)};
  sim::Engine::pub_race = c.race;
  sim::Engine::aggro = 0.75f;
  sim::Engine::currentColor = c.mover;
  const int levels[6] = {-1, 0, 1, 2, 3, 4};
  for (int i = 0; i < 6; ++i) {
    // A new script per level, so a draw at one level cannot shift the numbers seen by another.
    ScriptedRandom random({37});
    // The last two arguments mean not invalid and decision only: the score is returned and no line
    // is recorded.
    const double score = sim::Engine::pub_bewertePos(random, pos, c.mover, -1e9, levels[i], false, true);
    EXPECT_EQ(bits(score), bits(c.sim[i])) << "level " << levels[i] << ": " << std::hexfloat << score;
  }

  Engine engine;
  // The table takes the same pip counts, but its race flag belongs to the engine object.
  Engine::pip = sim::Engine::pip;
  engine.pub_race = c.race;
  Position table;
  table.point = c.board;
  table.home = c.home;
  table.hitValue = c.hitValue;
  for (int i = 0; i < 4; ++i) {
    const double score = engine.pub_bewertePos(table, c.mover, -1e9, i, false);
    EXPECT_EQ(bits(score), bits(c.table[i])) << "table level " << i << ": " << std::hexfloat << score;
  }
  // Beyond its own levels 0 to 3 the table must agree with the simulation at levels 4 and -1.
  EXPECT_EQ(bits(engine.pub_bewertePos(table, c.mover, -1e9, 4, false)), bits(c.sim[5]));
  EXPECT_EQ(bits(engine.pub_bewertePos(table, c.mover, -1e9, -1, false)), bits(c.sim[0]));
}

// The hexadecimal literals name each double exactly, without decimal rounding. Simulation level 0
// without a hit is just the draw, 37 / 100 in single precision, which is why 0x1.7ae148p-2 appears
// in three cases. In the two races, simulation levels -1, 2 and 3 and table level 2 share one
// value.
INSTANTIATE_TEST_SUITE_P(
    Positions, GoldenScores,
    ::testing::Values(GoldenCase{"start_black",
                                 kStart,
                                 {0, 0},
                                 1,
                                 0,
                                 0,
                                 {0x1.b5cb923a29c77p+2, 0x1.7ae148p-2, 0x0p+0, -0x1.51eb85p+0, 0x1.b5cb923a29c77p+2,
                                  0x1.5bfe82c2176a7p+3},
                                 {0x0p+0, 0x0p+0, 0x0p+0, 0x1.6150b0fa29c77p+2}},
                      GoldenCase{"white_after_a_hit",
                                 {-1, 2, 0, -1, 1, 0, -4, 2, -2, 0, 0, 0, 3, -3, 0, 0, 1, 2, 2, 2, 0, 1, -1, -2, 0, 1},
                                 {0, 0},
                                 0,
                                 30,
                                 0,
                                 {0x1.36dea897635e6p+2, 0x1.0c28f5p+1, -0x1.45efep-1, 0x1.5a0928p+1,
                                  0x1.51480517635e6p+2, -0x1.f35afa9ca47p+4},
                                 {-0x1.10bdfdp+2, 0x1.8e8b08p-1, 0x0p+0, 0x1.045804cbb1af3p+3}},
                      GoldenCase{"black_race",
                                 {0, -3, -4, -2, -3, -1, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 3, 2, 4, 1, 2, 0, 0},
                                 {2, 1},
                                 1,
                                 0,
                                 1,
                                 {-0x1.0be6cd828d9ccp+4, 0x1.7ae148p-2, 0x0p+0, -0x1.0be6cd828d9ccp+4,
                                  -0x1.0be6cd828d9ccp+4, 0x1.eb6bd912bc816p+4},
                                 {0x0p+0, 0x1.333334p+0, -0x1.0be6cd828d9ccp+4, -0x1.f3f690ad1b398p+3}},
                      GoldenCase{"white_bearing_off",
                                 {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 3, 1, 0, 4, 3, 0},
                                 {2, 6},
                                 0,
                                 0,
                                 1,
                                 {-0x1.f8c5c83d62a8cp+2, 0x1.7ae148p-2, 0x0p+0, -0x1.f8c5c83d62a8cp+2,
                                  -0x1.f8c5c83d62a8cp+2, -0x1.0dff74a576fb1p+7},
                                 {0x0p+0, 0x1p+0, -0x1.f8c5c83d62a8cp+2, -0x1.bde4808d62a8cp+2}},
                      GoldenCase{"black_closed_board_small_hit",
                                 {2, -2, -2, -2, -3, -2, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 3, 1, -1, 2, -2, 1, 5, -1},
                                 {0, 0},
                                 1,
                                 8,
                                 0,
                                 {0x1.e89a95421c044p+3, 0x1.eeb852p+0, 0x1.c4888ap+1, 0x1.5577784p+2,
                                  0x1.058906610e022p+4, 0x1.a145de7334efp+4},
                                 {-0x1.6p-2, 0x1.506666cp+2, 0x0p+0, 0x1.52007df10e022p+4}}),
    [](const auto& info) { return std::string(info.param.name); });

// The simulation's recording of the best line.
class SimEvaluation : public ::testing::Test {
 protected:
  void SetUp() override {
    pos.Point = points({{19, 2}, {20, 2}, {1, -2}});
    pos.Home = {11, 13};
    sim::Engine::currentColor = bg::kWhite;
    sim::Engine::pip = {bg::pipCount(pos.Point, 0), bg::pipCount(pos.Point, 1)};
    sim::Engine::pub_race = 1;
    sim::Engine::aggro = 1.0f;
    sim::Engine::Moves.clear();
    // The four slots work in pairs; -1 marks an empty one. Slots 0 and 2 are filled, so a recorded
    // line has two moves.
    sim::Engine::tc = {sim::Move(19, 22, 0), sim::Move(-1, -1, 0), sim::Move(20, 23, 0), sim::Move(-1, -1, 0)};
  }
  sim::Pos pos;
  ScriptedRandom random{{40}};
};

TEST_F(SimEvaluation, ANewBestRecordsTheFilledSlotsAndTiesKeepTheFirst) {
  const double score = sim::Engine::pub_bewertePos(random, pos, 0, -1000000, -1, false, false);
  ASSERT_EQ(sim::Engine::Moves.size(), 2u);
  EXPECT_EQ(sim::Engine::Moves[0], [] {
    sim::Move m(19, 22, 0);
    m.single = false;
    return m;
  }());
  EXPECT_EQ(sim::Engine::Moves[1].from, 20);
  EXPECT_FALSE(sim::Engine::Moves[1].single);

  sim::Engine::tc[0] = sim::Move(20, 21, 0);
  // The earlier score is passed in as the best so far. The position is unchanged and scores the
  // same, and only a strictly better score replaces the line.
  EXPECT_EQ(sim::Engine::pub_bewertePos(random, pos, 0, score, -1, false, false), score);
  EXPECT_EQ(sim::Engine::Moves[0].from, 19);  // a tie keeps the line found first
}

TEST_F(SimEvaluation, InvalidScoresMinusNinetyNineThousandWithoutADraw) {
  for (int level : {-1, 0, 1, 2, 3, 4}) {
    EXPECT_EQ(sim::Engine::pub_bewertePos(random, pos, 0, -1e9, level, true, true), -99999.0);
  }
  // Level 0 normally draws a number; an invalid position returns before that, so the random
  // sequence is not advanced.
  EXPECT_EQ(random.draws, 0);
}

TEST_F(SimEvaluation, DecisionOnlyScoresWithoutRecording) {
  // The score comes back even though it is below the best passed in.
  const double score = sim::Engine::pub_bewertePos(random, pos, 0, 1e9, 3, false, true);
  EXPECT_LT(score, 1e9);
  EXPECT_TRUE(sim::Engine::Moves.empty());
}

TEST_F(SimEvaluation, LevelZeroScoresADrawAndTheWeightedHit) {
  // With aggro at 1 the draw range reaches 100, with 0.5 below it reaches 50. The divisor stays
  // 100 in both calls.
  EXPECT_EQ(sim::Engine::pub_bewertePos(random, pos, 0, -1e9, 0, false, true), 40 / 100.0f);
  EXPECT_EQ(random.ranges.back(), (ScriptedRandom::Range{0, 100}));
  pos.hitValue = 24;  // h = 1 + 0.35 x (6 - OPP_ESCAPES), four of the view's home points open
  sim::Engine::aggro = 0.5f;
  const double hit = sim::Engine::pub_bewertePos(random, pos, 0, -1e9, 0, false, true);
  EXPECT_EQ(random.ranges.back(), (ScriptedRandom::Range{0, 50}));
  // The weighted hit is 0.5 x (1 + 0.35 x 2) = 0.85, and the same scripted 40 adds 0.4, so the
  // score is 1.25. The hit part is computed in single precision and widened before the sum.
  EXPECT_EQ(hit, static_cast<double>(0.5f * (1.0f + 0.35f * 2.0f)) + 40 / 100.0f);
  EXPECT_EQ(random.draws, 2);
}

TEST_F(SimEvaluation, LevelTwoInARaceIsThePublishedScoreAlone) {
  pos.Point = points({{19, 1}, {21, 1}, {22, 2}, {23, 2}, {24, 3}, {2, -2}, {3, -2}, {4, -2}});
  ASSERT_EQ(bg::racePosition(pos.Point, 0), 1);
  // Fills the static pub_pos that the next line reads, so it has to come first.
  sim::Engine::make_pub_pos(pos, 0, false);
  const double published = sim::Engine::pub_eval(1, sim::Engine::pub_pos);
  EXPECT_EQ(sim::Engine::pub_bewertePos(random, pos, 0, -1e9, 2, false, true), published);
  const bg::DefaultEval e = sim::Engine::GetDefaultEval();
  EXPECT_GT(e.IMPORTANT_POINTS_TOP + e.IMPORTANT_POINTS_BOTTOM, 0.0f);  // held points that level 2 ignores here
}

// Home still says 11 from SetUp, so the win follows from a board without white checkers. It takes
// precedence over the level, even over 9, which is no known level. The best of 1e7 is below the
// winning value, so the line is recorded anew in each round.
TEST_F(SimEvaluation, LastCheckerOffWinsAtEveryLevel) {
  pos.Point = points({{1, -2}});
  for (int level : {-1, 0, 1, 2, 3, 4, 9}) {
    sim::Engine::Moves.clear();
    EXPECT_EQ(sim::Engine::pub_bewertePos(random, pos, 0, 1e7, level, false, false), 100000000.0) << level;
    EXPECT_EQ(sim::Engine::Moves.size(), 2u);
  }
}

TEST(SimEvaluationLevels, UnknownLevelScoresZeroAndOpponentMinIsInTheView) {
  ScriptedRandom random;
  sim::Pos pos;
  pos.Point = kStart;
  sim::Engine::pub_race = 0;
  EXPECT_EQ(sim::Engine::pub_bewertePos(random, pos, 1, -1e9, 7, false, true), 0.0);
  sim::Engine::make_pub_pos(pos, 1, false);
  // The search returns the lowest view index holding an opponent, here 1. With only own checkers
  // in the view the answer is -1.
  EXPECT_EQ(sim::Engine::GetOpponentMin(sim::Engine::pub_pos), 1);  // white's back checkers, black's view
  EXPECT_EQ(sim::Engine::GetOpponentMin(view({{25, 2}})), -1);
}

TEST(CheckerScore, RunsBlotsAndCheckersOff) {
  // Black's start in its own view: points 6, 8, 13 each close a run of one
  // point; 24 stays open to the end and adds one squared.
  View start;
  bg::makeMoverView(kStart, {0, 0}, bg::kBlack, start);
  EXPECT_NEAR(bg::checkerScore(0, start, 0), 3 * 3.29160607 + 1, 1e-5);
  // Two own checkers off add 20 and three of the opponent's subtract 30, ten per checker, in
  // contact and race alike. In the race the third argument is weighted instead of the checkers on
  // the board: 1.261879448 x 8.
  const View blots = view({{3, 1}, {19, 1}, {26, 2}, {27, -3}});
  EXPECT_DOUBLE_EQ(bg::checkerScore(0, blots, 0), 3 / -1.65978574 + 20 - 30);
  EXPECT_DOUBLE_EQ(bg::checkerScore(1, blots, 8), 1.261879448 * 8 + 20 - 30);
}

// The trace is written only while LOG_VOSK is on, so the switch is raised for the scoring and
// restored before the checks. The equal pip counts give no deficit bonus, leaving the anchor on 24
// at -1. The start has no blots, and zero divided by -36 prints as -0. Its two stacks of five make
// the malus 4.
TEST(TableEvaluation, TracesEveryTermAndStoresTheBestLine) {
  const bool vosk = Globals::LOG_VOSK;
  Globals::LOG_VOSK = true;
  LogCapture log;
  Engine engine;
  Engine::pip = {167, 167};
  Position position;
  position.point = kStart;
  engine.tc[0] = TurnClass(24, 18);
  engine.tc[2] = TurnClass(18, 13);
  const double score = engine.pub_bewertePos(position, bg::kBlack, -1e9, 3, false);
  Globals::LOG_VOSK = vosk;
  // Only slots 0 and 2 were filled; the untouched ones do not appear in the stored line.
  EXPECT_EQ(engine.turns, (std::vector<TurnClass>{TurnClass(24, 18), TurnClass(18, 13)}));
  EXPECT_EQ(engine.bewertePos(position, score, false), score);
  for (const char* label : {"score_ANCHOR_HOME : -1", "score_PRIME       : 0", "score_HIT_VALUE   : 0",
                            "score_BLOT_DANGER : -0 -> -0", "Escapes           : 4", "OPP Escapes: 4",
                            "score_STACK_MALUS : 4", "score_IMP_BOTTOM  : 0.5", "score_IMP_TOP     : -0.5"})
    EXPECT_TRUE(log.contains(label)) << label;
  EXPECT_EQ(engine.pub_bewertePos(position, bg::kBlack, -1e9, 3, true), -99999.0);
}

}  // namespace
