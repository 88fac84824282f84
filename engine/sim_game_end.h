#pragma once
// The end of a game inside the simulation: when a game is over, who won it
// on each seat, and what it is worth. The simulation copies the fields of
// its frame that these rules read into a MatchEnd and writes them back.
#include <vector>

#include "engine/board.h"
#include "engine/game_end.h"
#include "engine/sim_records.h"

namespace sim {

// One seat record as the end of a game reads and writes it.
struct EndSeat {
  int Player = bg::kNoPlayer;  // the simulation's player number of the seat
  int Color = bg::kWhite;
  bool Offline = false;  // an offline seat always loses
  bg::EndState EndState = bg::EndState::None;
  int ExpertPoints = 0;
};

// The match fields the end of a game reads and writes.
struct MatchEnd {
  bool ExpertMode = false;
  int Multiplier = 1;          // the doubling cube's value
  std::vector<EndSeat> Seats;  // in the frame's storage order of seats
  bool GameOver = false;
  bg::EndReason EndReason = bg::EndReason::Normal;
  int GameValue = 0;  // 1 single game, 2 gammon, 3 backgammon
};

namespace Engine {

// Ends the game when a colour has borne off all 15 checkers; true when it did.
bool CheckGameOver(const Position& board, MatchEnd& match);
// Ends the game with `loserPlayer` (and every offline seat) losing.
void SetGameOver(const Position& board, MatchEnd& match, int loserPlayer, bg::EndReason reason);
// Offline seats and the seats of the other colour lose, the rest win.
void SetEndStates(MatchEnd& match, int winningColor);
// 1, 2 or 3; a game ended by time, a declined double or a player leaving
// is a single game whatever the board.
int GetGameValue(const Position& board, int winningColor, bg::EndReason reason);
// Stores the game value; in expert mode the first seat of the winning
// colour gains the value times the cube.
void SetGameValue(const Position& board, MatchEnd& match, int winningColor, bg::EndReason reason);
// Whether the loser still has a checker in the winner's home board.
bool HasChipsOnOpponentHomeBoard(const Position& board, int losingColor);

}  // namespace Engine
}  // namespace sim
