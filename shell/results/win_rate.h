#pragma once
// The win rate the result, match-score and statistics screens show: a whole
// percentage and the share of the ring filled for it.

struct WinRate {
  int percent = 0;  // won x 100 / (won + lost), 0 without games
  float ring = 0;   // percent / 100; an empty record still shows a sliver

  // The rate of a record of won and lost games (or matches).
  static WinRate Of(int won, int lost);
};
