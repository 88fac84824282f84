#pragma once
// The computer player's evaluation in the simulation host: scores the
// position a line of the search reaches and records the best line.
#include <array>
#include <vector>

#include "engine/evaluation.h"
#include "engine/random_source.h"
#include "engine/sim_engine.h"

namespace sim {

using DefaultEval = bg::DefaultEval;

namespace Engine {

// Scratch of every evaluation, written before it is read.
inline thread_local std::array<int, 28> pub_pos{};    // the mover's view, made by each evaluation that reads it
inline thread_local std::array<double, 122> pub_x{};  // the published evaluator's inputs, filled by setx
// Set once per search, before its first evaluation.
inline thread_local int pub_race = 0;          // 1 when the search position is a pure race
inline thread_local std::array<int, 2> pip{};  // pip counts of white and black
inline thread_local int level = 0;             // the computer's level
inline thread_local float aggro = 0.0f;        // the computer's hit weight
// The line being tried: slot k holds the move of the (k+1)-th die; a from of
// -1 marks an empty slot.
inline thread_local std::array<Move, 4> tc = {Move(-1, -1, 0), Move(-1, -1, 0), Move(-1, -1, 0), Move(-1, -1, 0)};
// The best line so far, and the computer's whole move after a search.
inline thread_local std::vector<Move> Moves;

// Replaces Moves by the filled slots of `line`, as moves of currentColor
// with single false.
void SetMoves(const std::array<Move, 4>& line);
inline constexpr int kEmptySlot = -1;

void make_pub_pos(const Pos& pos, int ich, bool trace);
void setx(const std::array<int, 28>& view);
// The published score (it sums the inputs that are not 0 without pub_x).
double pub_eval(int race, const std::array<int, 28>& view);
// The heuristic record of pub_pos (reads pub_race).
DefaultEval GetDefaultEval();
// The hit term weighted by aggro (single precision).
double GetHitScore(double hit);
// The opponent's pip count minus the mover's, from pip.
int EvaluatePoints(int ich);
double EvaluateCheckers(const std::array<int, 28>& view, int ich);
int GetOpponentMin(const std::array<int, 28>& view);

// The larger of `best` and the score of `pos` for the mover `ich` at `level`.
// A score strictly above `best` replaces Moves by the filled slots of tc,
// unless `DecisionOnly` is set. `maybeInvalid` scores -99999. A position where
// the mover has no checker left scores kAllOffScore at every level, so that a
// play bearing off the last checker is always preferred. Level 0 draws one
// number from `random` per evaluated position.
double pub_bewertePos(RandomSource& random, Pos& pos, int ich, double best, int level, bool maybeInvalid,
                      bool DecisionOnly);
// pub_bewertePos for currentColor at the engine's level.
double BewertePos(RandomSource& random, Pos& pos, double best, bool maybeInvalid);

}  // namespace Engine
}  // namespace sim
