/*
 * Turns a won and a lost count into percent and ring.
 */
#include "shell/results/win_rate.h"

#include "config/globals.h"

WinRate WinRate::Of(int won, int lost) {
  WinRate rate;
  const long long games = static_cast<long long>(won) + lost;
  if (won < 0 || lost < 0 || games <= 0) {
    rate.ring = Globals::nullwert / 100.0f;
    return rate;
  }
  // The division cuts: 2 of 3 gives 66, and 1 of 200 gives 0.
  rate.percent = static_cast<int>(static_cast<long long>(won) * 100 / games);
  rate.ring = rate.percent == 0 ? Globals::nullwert / 100.0f : static_cast<float>(rate.percent) / 100.0f;
  return rate;
}
