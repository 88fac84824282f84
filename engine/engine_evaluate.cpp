// The table engine's copy of the position evaluation. The table runs it only
// for the developer flavour's trace (level 4); its other levels mirror the
// table's own composition and are never used to choose a move.
#include "config/debug.h"
#include "engine/engine.h"

namespace {

template <class... Args>
void trace(const Args&... args) {
  // With the flag off no text is built, but the callers have already computed their arguments.
  if (Globals::LOG_VOSK) Debug::LogVOSK(platform::concat(args...));
}

}  // namespace

// Refreshes pub_pos, which getDefaultEval reads, so it must run before that. Inside this method
// the parameter hides the trace helper, hence the direct log call.
void Engine::make_pub_pos(const Position& position, int ich, bool trace) {
  bg::makeMoverView(position.point, position.home, ich, pub_pos);
  if (trace && Globals::LOG_VOSK) {
    std::string text = "pub_pos:";
    for (int v : pub_pos) text += platform::concat(" ", v);
    Debug::LogVOSK(text);
  }
}

void Engine::setx(const std::array<int, 28>& view) { bg::setInputs(view, pub_x); }

double Engine::pub_eval(int race, const std::array<int, 28>& view) { return bg::pubEval(race, view); }

Engine::DefaultEval Engine::getDefaultEval() const { return bg::defaultEval(pub_pos, pub_race); }

// Positive when ich leads: 100 pips for ich against 120 give 20. The counts come from the shared
// pip array, not from a position, so they are only as fresh as its last write.
int Engine::EvaluatePoints(int ich) const { return pip[1 - ich] - pip[ich]; }

double Engine::EvaluateCheckers(int race, const std::array<int, 28>& view, int ich) const {
  const double value = bg::checkerScore(race, view, EvaluatePoints(ich));
  trace("EvaluateCheckers: ", value);
  return value;
}

int Engine::GetOpponentMin(const std::array<int, 28>& view) const { return bg::opponentMin(view); }

// Rebuilds pub_pos from the position but takes pub_race, pip and tc as they stand, so the caller
// must have set them for this position and line.
double Engine::pub_bewertePos(Position& position, int ich, double best, int lvl, bool maybeInvalid) {
  make_pub_pos(position, ich, false);
  const DefaultEval e = getDefaultEval();
  // The pip difference has the opposite sign to EvaluatePoints: here a positive number means ich
  // is behind.
  const bg::EvalTerms t = bg::evalTerms(e, position.hitValue, pip[ich] - pip[1 - ich]);
  trace("score_ANCHOR_HOME : ", t.anchor);
  trace("score_PRIME       : ", t.prime);
  trace("score_HIT_VALUE   : ", t.hit);
  trace("score_BLOT_DANGER : ", t.blot, " -> ", t.blot / 5.0f);
  trace("Escapes           : ", e.ESCAPES);
  trace("OPP Escapes: ", e.OPP_ESCAPES);
  trace("score_STACK_MALUS : ", e.STACK_MALUS);
  trace("score_IMP_BOTTOM  : ", e.IMPORTANT_POINTS_BOTTOM);
  trace("score_IMP_TOP     : ", e.IMPORTANT_POINTS_TOP);

  // Single-precision terms added in double, in the order written.
  double score = 0.0;
  // A level without a case keeps the score 0, as does level 2 outside a race.
  switch (lvl) {
    case -1: score = pub_eval(pub_race, pub_pos); break;
    case 0:
      score = t.blot;
      score += t.hit;
      break;
    case 1:
      score = 0.8f * e.IMPORTANT_POINTS_BOTTOM;
      score += 0.8f * e.IMPORTANT_POINTS_TOP;
      score += t.blot;
      score += t.prime;
      score += t.hit;
      break;
    case 2: score = pub_race ? pub_eval(pub_race, pub_pos) : 0.0; break;
    case 3:
      score = pub_eval(pub_race, pub_pos);
      score += 0.8f * e.IMPORTANT_POINTS_BOTTOM;
      score += 0.8f * e.IMPORTANT_POINTS_TOP;
      score += t.blot;
      score += t.prime;
      score += t.hit;
      score += t.anchor;
      // A point with six checkers has a malus of 3 and costs about 0.24.
      score -= 0.08f * e.STACK_MALUS;
      break;
    // In a race the pip lead enters twice, since checkerScore scales it as well: a lead of 10
    // gives 10 plus about 12.6.
    case 4: score = EvaluatePoints(ich) + EvaluateCheckers(pub_race, pub_pos, ich); break;
  }
  // The line loses only against a best of -99999 or more; a caller starting lower would still
  // accept it.
  if (maybeInvalid) score = -99999.0;
  // An equal score keeps the earlier line, and turns stays untouched.
  if (!(score > best)) return best;

  turns.clear();
  std::string line;
  for (const TurnClass& slot : tc) {
    // Empty slots are skipped rather than ending the loop, so a gap does not cut off later steps.
    if (slot.fromPin == -1) continue;
    turns.emplace_back(slot.fromPin, slot.toPin);
    line += platform::concat(line.empty() ? "" : " ", slot.fromPin, "/", slot.toPin);
  }
  if (Globals::LOG_DEFAULT_EVAL && !line.empty()) Debug::Log(platform::concat("Best line: ", line));
  return score;
}

double Engine::bewertePos(Position& position, double best, bool maybeInvalid) {
  return pub_bewertePos(position, currentColor, best, level, maybeInvalid);
}
