#include "platform/lockstep/fixed_point.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using platform::lockstep::FP;
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

TEST(FixedPoint, ConstantsComeFromRawValues) {
  EXPECT_EQ(FP::fromInt(1).raw(), 65536);
  EXPECT_EQ(FP::fromInt(2).raw(), 131072);
  EXPECT_EQ(FP::fromInt(-3).raw(), -196608);
  EXPECT_NEAR(FP::fromRaw(1310).toDouble(), 0.02, 1e-4);
  EXPECT_EQ(FP::fromInt(7).floorToInt(), 7);
  EXPECT_EQ(FP::fromRaw(-1).floorToInt(), -1);  // floors, not truncates
  static_assert(FP::fromRaw(1310) < FP::fromInt(1));
}

struct Case {
  const char* name;
  int64_t a, b;
  int64_t sum, difference, product, quotient;
};

// Raw values throughout; 65536 is 1.0.
TEST(FixedPoint, ArithmeticTable) {
  const Case cases[] = {
      {"1.5 and 2", 98304, 131072, 229376, -32768, 196608, 49152},
      {"-1.5 and 2", -98304, 131072, 32768, -229376, -196608, -49152},
      {"-1.5 and -0.5", -98304, -32768, -131072, -65536, 49152, 196608},
      // 1/65536 x 0.5 = 1/131072: the product floors to 0; negated it floors to -1 raw.
      {"smallest times a half", 1, 32768, 32769, -32767, 0, 2},
      {"minus smallest times a half", -1, 32768, 32767, -32769, -1, -2},
      // 1 / 3 rounds towards zero, also when negative.
      {"one by three", 65536, 196608, 262144, -131072, 196608, 21845},
      {"minus one by three", -65536, 196608, 131072, -262144, -196608, -21845},
      // At the edges sums, differences and quotients wrap around like the raw
      // integers (the quotient of max by the smallest value is max << 16).
      {"max and smallest", kMax, 1, kMin, kMax - 1, kMax >> 16, -65536},
      {"min and smallest", kMin, 1, kMin + 1, kMax, kMin >> 16, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FP a = FP::fromRaw(c.a), b = FP::fromRaw(c.b);
    EXPECT_EQ((a + b).raw(), c.sum);
    EXPECT_EQ((a - b).raw(), c.difference);
    EXPECT_EQ((a * b).raw(), c.product);
    EXPECT_EQ((a / b).raw(), c.quotient);
  }
}

TEST(FixedPoint, ProductsAndQuotientsBeyondTheRangeKeepTheLow64Bits) {
  // The exact product is formed in 128 bits, so large factors do not lose
  // precision on the way; only the result wraps.
  FP big = FP::fromInt(int64_t{1} << 40);
  EXPECT_EQ((FP::fromInt(int64_t{1} << 20) * FP::fromInt(int64_t{1} << 20)), big);
  EXPECT_EQ((big * FP::fromInt(int64_t{1} << 7)).raw(), kMin);  // 2^47 as raw is 2^63: wraps to min
  EXPECT_EQ((FP::max() * FP::fromInt(2)).raw(), -2);
  EXPECT_EQ((FP::min() / FP::fromRaw(-65536)).raw(), kMin);  // -min wraps to min
  EXPECT_EQ((-FP::min()).raw(), kMin);
  EXPECT_EQ((FP::max() / FP::fromInt(1)), FP::max());
}

TEST(FixedPoint, DivisionByZeroSaturatesBySign) {
  EXPECT_EQ(FP::fromInt(3) / FP{}, FP::max());
  EXPECT_EQ(FP::fromInt(-3) / FP{}, FP::min());
  EXPECT_EQ(FP{} / FP{}, FP{});
}

TEST(FixedPoint, ComparesByRawValue) {
  EXPECT_LT(FP::fromRaw(-1), FP{});
  EXPECT_GT(FP::fromRaw(1), FP{});
  EXPECT_EQ(FP::fromRaw(5), FP::fromRaw(5));
  EXPECT_LT(FP::min(), FP::max());
  FP wait = FP::fromRaw(1310);
  wait -= FP::fromRaw(1092);
  EXPECT_GE(wait, FP{});
  wait -= FP::fromRaw(1092);
  EXPECT_LT(wait, FP{});
}

TEST(FixedPoint, TextForm) {
  EXPECT_EQ(toText(FP::fromInt(2)), "2");
  EXPECT_EQ(toText(FP::fromRaw(98304)), "1.5");
  EXPECT_EQ(toText(FP::fromRaw(-98304)), "-1.5");
  EXPECT_EQ(toText(FP::fromRaw(1310)), "0.01998");
  EXPECT_EQ(toText(FP::min()), "-140737488355328");
}

}  // namespace
