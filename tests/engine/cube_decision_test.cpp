#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/sim_cube.h"
#include "engine_fixture.h"

namespace {

using namespace testing_board;

// Hands out one scripted number and remembers every draw.
class ScriptedRandom : public sim::RandomSource {
 public:
  explicit ScriptedRandom(int value) : value_(value) {}
  int random2(int low, int high) override {
    ++draws;
    lastLow = low, lastHigh = high;
    return value_;
  }
  int draws = 0, lastLow = 0, lastHigh = 0;

 private:
  int value_;
};

// A race board with the given pip counts: white on points 13..24, black on
// 1..12, at most 12 pips per checker.
Points raceBoard(int whitePips, int blackPips) {
  Points p{};
  for (int left = whitePips; left > 0; left -= std::min(left, 12)) p[25 - std::min(left, 12)] += 1;
  for (int left = blackPips; left > 0; left -= std::min(left, 12)) p[std::min(left, 12)] -= 1;
  return p;
}

struct CubeCase {
  const char* name;
  int whitePips, blackPips, onRoll, botColor;
  bool asked;
  std::optional<int> draw;  // the number drawn; none when the decision must not draw
  bool expected;
};

void PrintTo(const CubeCase& c, std::ostream* out) { *out << c.name; }

class CubeDecision : public ::testing::TestWithParam<CubeCase> {};

TEST_P(CubeDecision, DecidesFromTheCountsAfterTheOnRollCredit) {
  const CubeCase& c = GetParam();
  ScriptedRandom random(c.draw.value_or(1));
  const sim::Position board = boardRecord(raceBoard(c.whitePips, c.blackPips), c.onRoll);
  EXPECT_EQ(sim::Engine::DecideCubeRequest(board, c.botColor, c.asked, random), c.expected);
  EXPECT_EQ(random.draws, c.draw ? 1 : 0);
  if (c.draw) {
    EXPECT_EQ(random.lastLow, 1);
    EXPECT_EQ(random.lastHigh, 100);
  }
}

constexpr int W = 0, B = 1;
constexpr bool Take = true, Offer = false;

INSTANTIATE_TEST_SUITE_P(
    Counts, CubeDecision,
    ::testing::Values(
        // 110 against 93: ratio 17 / ceil(93 / 7) = 17 / 14, a sure take.
        CubeCase{"behind_small_ratio_takes", 110, 100, B, W, Take, std::nullopt, true},
        // 90 against 70: ratio exactly 2 still takes without a draw; 120 against 70 is exactly 5 and passes.
        CubeCase{"ratio_two_takes", 90, 77, B, W, Take, std::nullopt, true},
        CubeCase{"ratio_five_passes", 120, 77, B, W, Take, std::nullopt, false},
        // 80 against 52: ratio 28 / 8 = 3.5 needs a draw of 100.
        CubeCase{"ratio_three_and_a_half_draw_100", 80, 59, B, W, Take, 100, true},
        CubeCase{"ratio_three_and_a_half_draw_99", 80, 59, B, W, Take, 99, false},
        // 87 against 64: ratio 2.3 is 2.29999995 in single precision, so the
        // draw needed is 59 (exact arithmetic would ask for 60).
        CubeCase{"ratio_2_3_draw_59", 87, 71, B, W, Take, 59, true},
        CubeCase{"ratio_2_3_draw_58", 87, 71, B, W, Take, 58, false},
        // 90 against 64: ratio 2.6 gives 70 in single precision (69 in double).
        CubeCase{"ratio_2_6_draw_70", 90, 71, B, W, Take, 70, true},
        CubeCase{"ratio_2_6_draw_69", 90, 71, B, W, Take, 69, false},
        // A black bot: the same arithmetic with the colours swapped.
        CubeCase{"black_bot_ratio_2_3_draw_59", 71, 87, W, B, Take, 59, true},
        CubeCase{"black_bot_ratio_2_3_draw_58", 71, 87, W, B, Take, 58, false},
        // An opponent on roll with 5 pips counts -2: zero steps of 7, the bot passes.
        CubeCase{"opponent_nearly_off_passes", 60, 5, B, W, Take, std::nullopt, false},
        // Offering on roll with 107 (counted 100): 12000 < 13000 offers, 12000 < 11900 does not.
        CubeCase{"leader_offers", 130, 107, B, B, Offer, std::nullopt, true},
        CubeCase{"small_lead_does_not_offer", 119, 107, B, B, Offer, std::nullopt, false},
        // Exactly 120 x 100 = 100 x 120: not enough to offer.
        CubeCase{"lead_of_exactly_six_to_five_does_not_offer", 120, 107, B, B, Offer, std::nullopt, false},
        CubeCase{"equal_counts_do_not_offer", 100, 107, B, B, Offer, std::nullopt, false},
        // Behind never offers, however far; not behind always takes.
        CubeCase{"behind_never_offers", 150, 60, W, W, Offer, std::nullopt, false},
        CubeCase{"ahead_always_takes", 60, 150, B, W, Take, std::nullopt, true},
        CubeCase{"equal_counts_take", 100, 107, B, W, Take, std::nullopt, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Late in the race only the checkers' roll counts matter, for offering and
// taking alike.
TEST(CubeDecisionLate, AtFiftyOrLessEffectiveCountsDecide) {
  // White: 50 pips in three checkers (7 + 7 + 1 rolls); black on roll: 40
  // pips in ten checkers on its 4 point (20 rolls, 18 after the credit).
  Points p = points({{1, 2}, {23, 1}, {4, -10}});
  const sim::Position board = boardRecord(p, B);
  ScriptedRandom random(1);
  // White is behind in pips (50 against 33) yet ahead in rolls (15 against 18).
  EXPECT_TRUE(sim::Engine::DecideCubeRequest(board, W, Offer, random));
  EXPECT_TRUE(sim::Engine::DecideCubeRequest(board, W, Take, random));
  EXPECT_FALSE(sim::Engine::DecideCubeRequest(board, B, Offer, random));
  EXPECT_FALSE(sim::Engine::DecideCubeRequest(board, B, Take, random));
  EXPECT_EQ(random.draws, 0);

  // One pip more for white (51): the pip rule applies again and white,
  // behind, does not offer.
  p[23] = 0;
  p[22] = 1;
  EXPECT_FALSE(sim::Engine::DecideCubeRequest(boardRecord(p, B), W, Offer, random));
}

TEST(CubeDecisionLate, EqualEffectiveCountsOfferAndTakeForBothColours) {
  // White on roll: 19 and 22 (2 + 1 rolls, 1 after the credit); black: 3 (1 roll).
  const sim::Position board = boardRecord(points({{19, 1}, {22, 1}, {3, -1}}), W);
  const sim::Pos pos(board);
  ASSERT_EQ(sim::Engine::GetEPC(pos, W, W), sim::Engine::GetEPC(pos, W, B));
  ScriptedRandom random(1);
  for (int bot : {W, B})
    for (bool asked : {Offer, Take})
      EXPECT_TRUE(sim::Engine::DecideCubeRequest(board, bot, asked, random)) << bot << asked;
  EXPECT_EQ(random.draws, 0);
}

TEST(CubeDecisionLate, EffectiveCountRoundsEachCheckerUpAndUsesTheSinglePrecisionFactor) {
  constexpr double factor = 8.166999816894531;  // 8.167 in single precision
  // White: bar (25 pips, 8 rolls), 18 (7 pips, exactly 2), 19 (2), 22 (1): 13 rolls.
  // Black: bar (8), 7 (2), 4 (2), 1 (1): 13 rolls.
  const sim::Pos pos(boardRecord(points({{0, 1}, {18, 1}, {19, 1}, {22, 1}, {25, -1}, {7, -1}, {4, -1}, {1, -1}}), W));
  EXPECT_EQ(sim::Engine::GetEPC(pos, W, W), 11 * 0.5 * factor);
  EXPECT_EQ(sim::Engine::GetEPC(pos, W, B), 13 * 0.5 * factor);
  EXPECT_EQ(sim::Engine::GetEPC(pos, B, B), 11 * 0.5 * factor);
}

}  // namespace
