/*
 * Checks how a time in Unix milliseconds maps to consecutive month and week numbers, mostly at the
 * last and first moments of a period.
 */
#include "servers/backend/periods.h"

#include <gtest/gtest.h>

using namespace backend;

namespace {

constexpr std::int64_t kDay = 86'400'000;

struct Moment {
  const char* what;
  std::int64_t unixMs;
  std::int64_t month;  // year * 12 + month - 1
};

TEST(Periods, MonthsFollowTheUtcCalendar) {
  // Pairs one second apart straddle a boundary: 1709251199000 is still February, 2024 * 12 + 1 =
  // 24289, and 1000 ms later it is 24290.
  const Moment moments[] = {
      {"1970-01-01 00:00", 0, 1970 * 12},
      {"2024-02-29 23:59:59", 1709251199000, 2024 * 12 + 1},
      {"2024-03-01 00:00", 1709251200000, 2024 * 12 + 2},
      {"2026-12-31 23:59:59", 1798761599000, 2026 * 12 + 11},
      {"2027-01-01 00:00", 1798761600000, 2027 * 12},
  };
  for (const Moment& m : moments) EXPECT_EQ(monthPeriod(m.unixMs), m.month) << m.what;
}

TEST(Periods, WeeksTurnOnMondayAtMidnightUtc) {
  const std::int64_t monday = 1799020800000;  // 2027-01-04 00:00 UTC, a Monday
  EXPECT_EQ(weekPeriod(monday), weekPeriod(monday + 7 * kDay - 1));
  // Neighbouring weeks differ by exactly one.
  EXPECT_EQ(weekPeriod(monday - 1) + 1, weekPeriod(monday));
  EXPECT_EQ(weekPeriod(0), weekPeriod(3 * kDay + kDay - 1));  // Thursday 1 January 1970 to Sunday
  EXPECT_EQ(weekPeriod(4 * kDay), weekPeriod(0) + 1);         // Monday 5 January 1970
}

}  // namespace
