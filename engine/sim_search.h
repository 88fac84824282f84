#pragma once
// The computer player's whole move in the simulation host: a book play on
// the first move of a game, otherwise an exhaustive search over every legal
// play of the roll, each scored by the evaluation.
#include "engine/random_source.h"
#include "engine/sim_records.h"

namespace sim {

// What the match start record and the frame tell the computer player.
struct ComputerSettings {
  int KILevelWhite = 0;
  int KILevelBlack = 0;
  float KIAggroWhite = 1.0f;
  float KIAggroBlack = 1.0f;
  bool StartOfGame = false;  // no move has been made in this game yet
};

namespace Engine {

// Fills Moves with the move of board.CurrentColor for board's dice 1 and 2
// (four moves of a doublet): single-checker moves in playing order, each of
// that colour with single false; empty when no move is possible. The play is
// always legal: it uses as many dice as any play can (bearing off the last
// checker leaves the other dice unused), the higher die when only one can be
// used, and of the legal plays one that bears off the last checker wins over
// every other. Sets currentColor, level, aggro, pip, pub_race and
// illegalMoves; draws from `random` for the book and at level 0.
void MakeMoves(const Position& board, const ComputerSettings& settings, RandomSource& random);

}  // namespace Engine
}  // namespace sim
