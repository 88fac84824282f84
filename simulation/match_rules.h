#pragma once
// What the match's systems ask of the backgammon engine: whether a game is
// over and what it is worth, the end of a game by a player, and the computer
// player's cube decisions and moves. The systems hold one MatchRules for the
// length of a run (it keeps no match state: everything it reads and changes
// is in the frame); the engine's rules fill it (EngineRules()), tests may
// give stand-ins.
#include <vector>

#include "engine/sim_records.h"
#include "simulation/enums.h"
#include "simulation/types.h"

namespace sim {

class MatchRules {
 public:
  virtual ~MatchRules() = default;

  // When a colour has borne off all its checkers: the seats' end states,
  // GameOver, EndReason Normal and the game value (and the expert points).
  // Otherwise nothing changes.
  virtual void CheckGameOver(Frame& frame) const = 0;
  // Ends the game with `loser` (and every seat marked Offline) losing.
  virtual void SetGameOver(Frame& frame, PlayerRef loser, EndReason reason) const = 0;
  // asked false: whether `color` offers the cube now; asked true: whether it
  // takes the cube offered to it.
  virtual bool DecideCubeRequest(Frame& frame, int color, bool asked) const = 0;
  // The whole move of the colour on roll for the frame's dice, as single-die
  // steps in playing order; empty when no step is possible.
  virtual void MakeMoves(Frame& frame, std::vector<Move>& moves) const = 0;
};

// The engine's rules.
const MatchRules& EngineRules();

}  // namespace sim
