/*
 * Adds a finished game to the offline score and judges from two point totals whether a match is
 * over and who leads, offline and in expert mode by the same test.
 */
#include "shell/results/match_score.h"

#include <algorithm>

#include "config/globals.h"
#include "shell/settings/prefs.h"

MatchStanding AddGameToMatch(bool localPlayerWon, int gameValue, int cubeMultiplier) {
  // A game value of 2 with the cube at 4 gives 8 points.
  const int points = gameValue * cubeMultiplier;
  (localPlayerWon ? Prefs::pointsPlayer : Prefs::pointsCPU) += points;
  MatchStanding standing;
  standing.over = std::max(Prefs::pointsPlayer, Prefs::pointsCPU) >= Prefs::pointsToWin;
  // Equal points count as not won.
  standing.won = Prefs::pointsPlayer > Prefs::pointsCPU;
  return standing;
}

MatchStanding ExpertStanding(int myPoints, int opponentPoints) {
  MatchStanding standing;
  standing.over = std::max(myPoints, opponentPoints) >= Globals::EXPERT_POINT_GOAL;
  standing.won = myPoints > opponentPoints;
  return standing;
}
