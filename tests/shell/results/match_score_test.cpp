/*
 * Checks how a finished game changes a match and when the match ends. AddGameToMatch works on the
 * running totals in Prefs and returns the standing, while ExpertStanding judges the two totals it
 * is handed. Prefs is global, so the first test sets every total before each case and puts them
 * back at the end.
 */
#include "shell/results/match_score.h"

#include <gtest/gtest.h>

#include "shell/settings/prefs.h"

namespace {

struct GameCase {
  const char* name;
  int pointsToWin, player, cpu;
  bool localWon;
  int gameValue, cube;
  int playerAfter, cpuAfter;
  bool over, won;
};

TEST(MatchScore, TheWinnerGetsTheGameValueTimesTheCube) {
  // With cube 4 a gammon counts 2 * 4 = 8, so 0 becomes 8 and passes the 7 to win. A total beyond
  // the target is kept, not cut: 2 + 2 * 2 = 6 in a match to 3.
  const GameCase cases[] = {
      {"single game at cube 1", 5, 0, 0, true, 1, 1, 1, 0, false, true},
      {"gammon at cube 4", 7, 0, 0, true, 2, 4, 8, 0, true, true},
      {"gammon at cube 4 for the computer", 11, 1, 2, false, 2, 4, 1, 10, false, false},
      {"backgammon at cube 2", 9, 2, 2, false, 3, 2, 2, 8, false, false},
      {"exactly the points to win", 5, 4, 3, true, 1, 1, 5, 3, true, true},
      {"the computer reaches the points", 3, 2, 2, false, 1, 1, 2, 3, true, false},
      {"past the points to win", 3, 0, 2, false, 2, 2, 0, 6, true, false},
  };
  for (const GameCase& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::pointsToWin = c.pointsToWin;
    Prefs::pointsPlayer = c.player;
    Prefs::pointsCPU = c.cpu;
    const MatchStanding standing = AddGameToMatch(c.localWon, c.gameValue, c.cube);
    EXPECT_EQ(Prefs::pointsPlayer, c.playerAfter);
    EXPECT_EQ(Prefs::pointsCPU, c.cpuAfter);
    EXPECT_EQ(standing.over, c.over);
    // The winner is compared only once the match is over, so the last value of an unfinished case
    // is not checked.
    if (standing.over) {
      EXPECT_EQ(standing.won, c.won);
    }
  }
  Prefs::pointsToWin = 1;
  Prefs::pointsPlayer = Prefs::pointsCPU = 0;
}

TEST(MatchScore, AnExpertMatchEndsAtNinePoints) {
  EXPECT_FALSE(ExpertStanding(8, 8).over);
  EXPECT_TRUE(ExpertStanding(9, 4).over);
  EXPECT_TRUE(ExpertStanding(9, 4).won);
  EXPECT_TRUE(ExpertStanding(3, 10).over);
  EXPECT_FALSE(ExpertStanding(3, 10).won);
}

}  // namespace
