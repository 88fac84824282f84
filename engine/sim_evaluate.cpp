#include "engine/sim_evaluate.h"

#include "config/debug.h"

namespace sim::Engine {

void SetMoves(const std::array<Move, 4>& line) {
  Moves.clear();
  Moves.reserve(line.size());
  for (const Move& slot : line)
    if (slot.from != kEmptySlot) Moves.emplace_back(slot.from, slot.to, currentColor);
  for (Move& m : Moves) m.single = false;
}

void make_pub_pos(const Pos& pos, int ich, bool trace) {
  bg::makeMoverView(pos.Point, pos.Home, ich, pub_pos);
  if (trace) {
    std::string text = "pub_pos:";
    for (int v : pub_pos) text += platform::concat(" ", v);
    Debug::LogFormat("{0}", text);
  }
}

void setx(const std::array<int, 28>& view) { bg::setInputs(view, pub_x); }

double pub_eval(int race, const std::array<int, 28>& view) { return bg::pubEval(race, view); }

DefaultEval GetDefaultEval() { return bg::defaultEval(pub_pos, pub_race); }

double GetHitScore(double hit) { return static_cast<float>(hit) * aggro; }

int EvaluatePoints(int ich) { return pip[1 - ich] - pip[ich]; }

double EvaluateCheckers(const std::array<int, 28>& view, int ich) {
  return bg::checkerScore(pub_race, view, EvaluatePoints(ich));
}

int GetOpponentMin(const std::array<int, 28>& view) { return bg::opponentMin(view); }

namespace {

// The terms each level reads; the others are not computed.
unsigned fieldsOf(int level, int hitValue) {
  switch (level) {
    case 0: return hitValue > 0 ? bg::kEscapeFields : 0u;  // the escapes after a hit
    case 1: return bg::kPrimeFields | bg::kBlotField | bg::kEscapeFields;
    case 2: return pub_race ? 0u : bg::kAllFields;
    case 3: return bg::kBlotField | bg::kEscapeFields;
    default: return 0u;
  }
}

// r / 100 for the draws of level 0, each the float division itself.
const std::array<float, 101> kHundredths = [] {
  std::array<float, 101> table{};
  for (int r = 0; r <= 100; ++r) table[r] = r / 100.0f;
  return table;
}();

float hundredths(int r) { return r >= 0 && r <= 100 ? kHundredths[r] : r / 100.0f; }

// The score by level; the terms are single precision, added in double in
// the order written.
double levelScore(RandomSource& random, const Pos& pos, int ich, int level) {
  // Level 0 reads the mover's view only for the escapes after a hit.
  if (level != 0 || pos.hitValue > 0) make_pub_pos(pos, ich, false);
  if (level == -1) return pub_eval(pub_race, pub_pos);
  if (level == 4) return EvaluatePoints(ich) + EvaluateCheckers(pub_pos, ich);
  if (level < 0 || level > 3) return 0.0;
  DefaultEval e;
  bg::EvalTerms t;  // without a hit level 0 reads only h, which is then 0
  if (level != 0 || pos.hitValue > 0) {
    e = bg::defaultEval(pub_pos, pub_race, fieldsOf(level, pos.hitValue));
    t = bg::evalTerms(e, pos.hitValue, pip[ich] - pip[1 - ich]);
  }
  const float H = static_cast<float>(GetHitScore(t.hit));
  double score = 0.0;
  switch (level) {
    case 0:
      if (H != 0.0f) {
        score = H;
        score += hundredths(random.random2(0, 50));
      } else {
        score = hundredths(random.random2(0, 100));
      }
      break;
    case 1:
      score = t.prime;
      score += t.blot;
      score += H;
      break;
    case 2:
      if (pub_race) return pub_eval(pub_race, pub_pos);
      score = t.prime;
      score += 0.8f * e.IMPORTANT_POINTS_BOTTOM;
      score += 0.8f * e.IMPORTANT_POINTS_TOP;
      score += t.blot;
      score += H;
      score += t.anchor;
      score -= 0.08f * e.STACK_MALUS;
      break;
    case 3:
      score = pub_eval(pub_race, pub_pos);
      score += 0.2f * t.blot;
      score += H;
      break;
  }
  return score;
}

}  // namespace

double pub_bewertePos(RandomSource& random, Pos& pos, int ich, double best, int level, bool maybeInvalid,
                      bool DecisionOnly) {
  double score;
  if (maybeInvalid) {
    score = -99999.0;
  } else {
    // Bear-offs in a search position leave the borne-off counts as they
    // were, so the published evaluator never sees its winning score; a line
    // that takes off the last checker wins and must score above all others.
    score = bg::hasCheckersOnBoard(pos.Point, ich) ? levelScore(random, pos, ich, level) : bg::kAllOffScore;
  }
  if (DecisionOnly) return score;
  if (!(score > best)) return best;
  SetMoves(tc);
  return score;
}

double BewertePos(RandomSource& random, Pos& pos, double best, bool maybeInvalid) {
  return pub_bewertePos(random, pos, currentColor, best, level, maybeInvalid, false);
}

}  // namespace sim::Engine
