#pragma once
// The computer player's position evaluation, written once for both engine
// hosts: the mover's view of a board, the published linear evaluator on it,
// and the game's own heuristic terms. Each host composes the terms by level.
//
// Arithmetic, fixed so that every peer computes the same bits (the engine is
// built without fused multiply-add and without fast-math):
// - the published evaluator's inputs and weights are doubles, its score the
//   dot product summed in double in input order;
// - every heuristic term is single precision: float constants, float
//   divisions (a hit value of 12 gives h = 0.5, never an integer 0), and
//   int operands converted to float where they meet a float;
// - the hosts add the terms of a level's score in double, in the order of
//   their composition tables.
#include <array>

#include "engine/board_steps.h"

namespace bg {

// Index k: the mover's checkers positive, the opponent's negative; the mover
// moves from 25 (its bar) towards 0 (the opponent's bar); 26 is the mover's
// borne-off count, 27 minus the opponent's.
using MoverView = std::array<int, 28>;
using PubInputs = std::array<double, 122>;

struct DefaultEval {
  float ANCHOR_HOME = 0.0f;
  float PRIME = 0.0f;
  float PRIME_START = 0.0f;
  float PRIME_OPP_IN_FRONT = 0.0f;
  float BLOT_DANGER = 0.0f;
  float STACK_MALUS = 0.0f;
  float IMPORTANT_POINTS_BOTTOM = 0.0f;
  float IMPORTANT_POINTS_TOP = 0.0f;
  float ESCAPES = 0.0f;
  float OPP_ESCAPES = 0.0f;
  int score = 0;
};

// The published evaluator's score when all of the mover's checkers are off.
inline constexpr double kAllOffScore = 100000000.0;

// `home` holds the position record's borne-off counts (white, black).
void makeMoverView(const Points& point, const std::array<int, 2>& home, int ich, MoverView& view);

void setInputs(const MoverView& view, PubInputs& x);
// The dot product of the inputs with the race weights when `race` is 1, else
// the contact weights. It adds only the inputs that are not 0, in input
// order, which gives the same bits as the full product.
double pubEval(int race, const MoverView& view);

// Which terms of the heuristic record to compute; the others stay 0.
enum EvalFields : unsigned {
  kAnchorField = 1,   // ANCHOR_HOME
  kPrimeFields = 2,   // PRIME, PRIME_START, PRIME_OPP_IN_FRONT
  kBlotField = 4,     // BLOT_DANGER
  kEscapeFields = 8,  // ESCAPES, OPP_ESCAPES
  kPointFields = 16,  // IMPORTANT_POINTS_BOTTOM, IMPORTANT_POINTS_TOP
  kStackField = 32,   // STACK_MALUS
  kAllFields = 63,
};

// `race` is the race flag of the position the search started from.
DefaultEval defaultEval(const MoverView& view, int race, unsigned fields = kAllFields);

// The terms a level combines, derived from the heuristic record.
struct EvalTerms {
  float hit = 0.0f;     // h: hit value / 24, more with fewer escapes for the hit checker
  float blot = 0.0f;    // b: the danger to own blots, negative
  float prime = 0.0f;   // p: the longest prime weighted by opponents behind it
  float anchor = 0.0f;  // a: the deepest anchor, more when behind in the race
};
// `pipDeficit` is the mover's pip count minus the opponent's.
EvalTerms evalTerms(const DefaultEval& eval, int hitValue, int pipDeficit);

// Lowest index 1..24 holding an opponent checker, or -1.
int opponentMin(const MoverView& view);

// The checker score of the developer trace evaluation; `pointsScore` is the
// opponent's pip count minus the mover's.
double checkerScore(int race, const MoverView& view, int pointsScore);

}  // namespace bg
