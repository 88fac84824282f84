/*
 * Clamps stored counters; the negated comparison catches NaN, and a stored 3700 with period 3600
 * gives just under 3600.
 */
#include "shell/hub/play_time.h"

#include <cmath>

namespace play_time {

double PeriodCounter(double stored, double period) {
  if (!(stored > 0)) return 0;  // NaN and negatives
  if (stored >= period) return std::nextafter(period, 0.0);
  return stored;
}

double TotalPlayed(double stored) {
  if (!(stored > 0)) return 0;
  return stored > kMaxPlayed ? kMaxPlayed : stored;
}

}  // namespace play_time
