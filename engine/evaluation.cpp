/*
 * Turns a board into numbers that rank it for the player who moved. makeMoverView comes first: it
 * gives both colours the same picture, and everything else except the term combination reads that
 * view. From there pubEval yields the linear score, while defaultEval gathers raw heuristic counts
 * that evalTerms weights into hit, blot, prime and anchor terms. The functions keep no state
 * between calls.
 */
#include "engine/evaluation.h"

#include <cmath>

#include "engine/evaluation_tables.h"

namespace bg {

using sim::Pub::anchorV;
using sim::Pub::diceW;
using sim::Pub::pointV;

// Both colours end up moving down the index. Two black checkers on point 6 give view[6] = 2, and
// two white ones on point 19 land on the same index through 25 - 19.
void makeMoverView(const Points& point, const std::array<int, 2>& home, int ich, MoverView& view) {
  view.fill(0);
  if (ich == kBlack) {
    for (int k = 0; k <= 25; ++k) view[k] = -point[k];
    view[26] = home[kBlack];
    view[27] = -home[kWhite];
  } else {
    for (int p = 0; p <= 25; ++p) view[25 - p] = point[p];
    view[26] = home[kWhite];
    view[27] = -home[kBlack];
  }
}

void setInputs(const MoverView& view, PubInputs& x) {
  x.fill(0.0);
  for (int j = 1; j <= 24; ++j) {
    // Inputs run from view index 24 down to 1, five per point. Three checkers set in[2] and in[3];
    // five set in[2] and in[4] = 1.0; two or more opposing checkers leave all five at 0.
    const int n = view[25 - j];
    double* in = &x[5 * (j - 1)];
    if (n == -1) in[0] = 1.0;
    if (n == 1) in[1] = 1.0;
    if (n >= 2) in[2] = 1.0;
    if (n == 3) in[3] = 1.0;
    if (n >= 4) in[4] = (n - 3) / 2.0;
  }
  // Entry 0 holds the opponent's bar checkers as a negative count.
  x[120] = -view[0] / 2.0;
  x[121] = view[26] / 15.0;
}

// Repeats the input rules of setInputs without building the array, so a change to one must be made
// in the other.
double pubEval(int race, const MoverView& view) {
  if (view[26] == 15) return kAllOffScore;
  const std::array<double, 122>& w = race ? sim::Pub::pub_wr : sim::Pub::pub_wc;
  double score = 0.0;
  for (int j = 1; j <= 24; ++j) {
    const int n = view[25 - j];
    const double* in = &w[5 * (j - 1)];
    if (n == -1) score += in[0] * 1.0;
    if (n == 1) score += in[1] * 1.0;
    if (n >= 2) score += in[2] * 1.0;
    if (n == 3) score += in[3] * 1.0;
    if (n >= 4) score += in[4] * ((n - 3) / 2.0);
  }
  if (view[0] != 0) score += w[120] * (-view[0] / 2.0);
  if (view[26] != 0) score += w[121] * (view[26] / 15.0);
  return score;
}

DefaultEval defaultEval(const MoverView& v, int race, unsigned fields) {
  DefaultEval e;
  if (fields & kAnchorField) {
    // The scan goes up and stops at the first hit: with 20 and 23 both held, 20 is recorded. Zero
    // means no anchor.
    for (int k = 18; k <= 24; ++k)
      if (v[k] >= 2) {
        e.ANCHOR_HOME = static_cast<float>(k);
        break;
      }
  }

  if (fields & kPrimeFields) {
    int bestLength = 0, bestStart = 0, run = 0, runStart = 0;
    // Runs need at least two held points within 12..1, and the start is the highest index: 8, 7, 6
    // and 5 give length 4, start 8. On equal length the run found first, with the higher start,
    // stays.
    for (int k = 12; k >= 1; --k) {
      if (v[k] < 2) {
        run = 0;
        continue;
      }
      if (run++ == 0) runStart = k;
      if (run >= 2 && run > bestLength) bestLength = run, bestStart = runStart;
    }
    e.PRIME = static_cast<float>(bestLength);
    e.PRIME_START = static_cast<float>(bestStart);
    if (bestStart > 0) {
      int behind = 0;
      // The opponent moves up the index, so these checkers, bar included, still have the prime
      // ahead of them.
      for (int l = 0; l < bestStart; ++l)
        if (v[l] < 0) behind -= v[l];
      e.PRIME_OPP_IN_FRONT = static_cast<float>(behind);
    }
  }

  if (fields & kBlotField) {
    // Per own blot on k, over the indexes l below it in ascending order: the
    // rolls that hit it from an opponent's point, and from index 0 (the
    // opponent's bar) a tenth of them when that is empty in a contact game.
    int opponents[24];
    int opponentCount = 0;
    // Index 24 can be left out because no blot examined below lies above it.
    for (int l = 1; l < 24; ++l)
      if (v[l] < 0) opponents[opponentCount++] = l;
    for (int k = 1; k <= 24; ++k) {
      if (v[k] != 1) continue;
      const int d = 25 - k;
      // The weight rises with the pips a hit costs: a blot on 20 loses 5 pips and weighs 1.275,
      // one on 5 loses 20 and weighs 3.6.
      const float g = 1.0f + (0.03f + 0.005f * d) * d;
      if (v[0] < 0) e.BLOT_DANGER += g * diceW[k];
      else if (race == 0) e.BLOT_DANGER += 0.1f * g * diceW[k];
      // An opponent on 3 and a blot on 8 are 5 apart, which adds 15 rolls. Rolls that hit from two
      // points count twice.
      for (int i = 0; i < opponentCount && opponents[i] < k; ++i) e.BLOT_DANGER += g * diceW[k - opponents[i]];
    }
  }

  if (fields & kEscapeFields) {
    // Counts the points where a checker of the mover could enter from the bar, leaving out those
    // it already occupies; the next loop does the same for the opponent.
    for (int k = 19; k <= 24; ++k)
      if (v[k] == 0 || v[k] == -1) e.ESCAPES += 1.0f;
    for (int k = 1; k <= 6; ++k)
      if (v[k] == 0 || v[k] == 1) e.OPP_ESCAPES += 1.0f;
  }
  if (fields & (kPointFields | kStackField)) {
    for (int k = 1; k <= 24; ++k) {
      if (v[k] < 1) continue;
      if (fields & kPointFields) (k <= 12 ? e.IMPORTANT_POINTS_BOTTOM : e.IMPORTANT_POINTS_TOP) += pointV[k];
      if ((fields & kStackField) && v[k] >= 4) e.STACK_MALUS += static_cast<float>(v[k] - 3);
    }
  }
  return e;
}

namespace {

float raceDeficitValue(int deficit) {
  // A mover who is level or ahead gets 0; a deficit of 14 also gives 0, while 15 moves up a class
  // to 0.8.
  if (deficit < 1) return sim::Pub::raceLeadV[3];
  const int cls = deficit < 15 ? 0 : deficit < 25 ? 1 : deficit < 35 ? 2 : 3;
  return sim::Pub::raceDeficitV[cls];
}

}  // namespace

EvalTerms evalTerms(const DefaultEval& e, int hitValue, int pipDeficit) {
  EvalTerms t;
  t.hit = hitValue / 24.0f;
  // A hit value of 48 gives 2.0, and with two opposing escapes the four closed points add 1.4.
  if (hitValue > 0) t.hit += 0.35f * (6.0f - e.OPP_ESCAPES);
  t.blot = e.BLOT_DANGER / -36.0f;
  // After a hit, remaining blot danger costs more the fewer entry points the mover would have.
  if (t.blot != 0.0f && hitValue > 0) t.blot += -0.35f * (6.0f - e.ESCAPES);
  if (e.PRIME > 0.0f) {
    t.prime = 0.2f * e.PRIME * e.PRIME_OPP_IN_FRONT;
    const int start = static_cast<int>(e.PRIME_START), length = static_cast<int>(e.PRIME);
    // Length 3 from 6 with two opponents behind gives 1.2 plus 2 * (0.25 + 0.4 + 0.35), about 3.2.
    // With nobody behind, the term is 0.
    for (int i = start; i > start - length; --i) t.prime += e.PRIME_OPP_IN_FRONT * pointV[i];
  }
  // The guard matters: an anchor of 0 would index entry 24 of a seven-entry table. Anchor 20 with
  // a deficit of 20 gives 1.0 + 0.8.
  if (e.ANCHOR_HOME > 0.0f) t.anchor = anchorV[24 - static_cast<int>(e.ANCHOR_HOME)] + raceDeficitValue(pipDeficit);
  return t;
}

int opponentMin(const MoverView& view) {
  for (int k = 1; k <= 24; ++k)
    if (view[k] < 0) return k;
  return -1;
}

double checkerScore(int race, const MoverView& v, int pointsScore) {
  double value = 0.0;
  if (race) {
    value = 1.261879448 * pointsScore;
  } else {
    int run = 0;
    for (int i = 1; i <= 24; ++i) {
      if (v[i] >= 2) {
        ++run;
        continue;
      }
      // A blot or gap closes the run; a run of two adds about 9.6.
      if (run > 0) value += std::pow(2.158432 * run, 1.5484838);
      run = 0;
      if (v[i] == 1 && i <= 18) value += i / -1.65978574;
    }
    // A run that reaches index 24 is still open here and scores its square, so three points add 9.
    if (run > 0) value += static_cast<double>(run) * run;
  }
  // Both forms count the checkers off: +10 per own, -10 per opponent checker.
  value += 10.0 * v[26];
  // v[27] is already negative: three opposing checkers off give -3, and subtracting +30 lowers the
  // value.
  value -= -10.0 * v[27];
  return value;
}

}  // namespace bg
