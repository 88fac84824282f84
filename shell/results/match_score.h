#pragma once
// The running score of a match after each game: an offline match against the
// computer (kept in Prefs) or an online expert-mode match (expert points).
struct MatchStanding {
  bool over = false;  // one side has reached the points to win
  bool won = false;   // the local player has more points than the other side
};

// Adds a finished game to the offline match score in Prefs: the winner gets
// the game value times the cube. Call once per game, when the match-score
// screen opens; returns how the match stands afterwards.
MatchStanding AddGameToMatch(bool localPlayerWon, int gameValue, int cubeMultiplier);

// How an expert-mode match stands with these expert points (the goal is Globals::EXPERT_POINT_GOAL).
MatchStanding ExpertStanding(int myPoints, int opponentPoints);
