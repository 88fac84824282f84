#pragma once
// Reset periods of the statistics: a weekly value counts in the week (UTC,
// from Monday) it was booked in, a monthly one in its UTC month; reading in
// a later period gives 0. All-time statistics have period 0.
#include <cstdint>

namespace backend {

// Weeks since the Monday before 1 January 1970, UTC.
inline std::int64_t weekPeriod(std::int64_t unixMs) {
  const std::int64_t days = unixMs / 86'400'000;
  return (days + 3) / 7;  // day 0 was a Thursday
}

// year * 12 + month - 1 of the UTC date.
inline std::int64_t monthPeriod(std::int64_t unixMs) {
  // Civil date from days (Howard Hinnant's algorithm).
  std::int64_t z = unixMs / 86'400'000 + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
  const std::int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
  return year * 12 + month - 1;
}

}  // namespace backend
