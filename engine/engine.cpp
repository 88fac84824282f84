/*
 * Backs the table's move handling: it lists and checks moves, and plays and takes back single
 * steps, by handing the work to the move generator, the step functions and the rule judge. Where a
 * method takes no colour, the static currentColor decides, so it must be set before moves are
 * listed or checked. Listing and stepping work on the position passed in, while CheckRules and
 * getPip read the mirror P. CheckIllegal answers from the marks in ruleCheck and does not look at
 * the board.
 */
#include "engine/engine.h"

#include <algorithm>

#include "config/debug.h"
#include "engine/play_rules.h"

int Engine::Host::blockingCount() { return Globals::DONT_KILL_ENEMY ? 1 : 2; }

int Engine::getChipCount(const Position& position, int wer, int pointNr) const {
  return Generator::getChipCount(position, wer, pointNr);
}

bool Engine::allHomeField(const Position& position) const { return Generator::allHomeField(position, currentColor); }

bool Engine::validMove(const Position& position, int fromPoint, int wurf, int color, bool includeHomeMoves) const {
  return Generator::validMove(position, fromPoint, wurf, color, includeHomeMoves);
}

int Engine::AddMove(Position& position, int color, int from, int to) {
  return Generator::AddMove(position, color, from, to);
}

// The engine's own counters go in and the result is stored back, so successive calls carry them
// on; getValidMoves starts from fresh ones instead.
int Engine::getValidPoints(Position& position, int fromPoint, int color, bool includeHomeMoves, int barCount) {
  bg::GenerationCounters c = counters();
  const int normal = Generator::getValidPoints(position, fromPoint, color, includeHomeMoves, barCount, c);
  storeCounters(c);
  return normal;
}

void Engine::checkEndMoves(Position& position, int from, int color) { Generator::checkEndMoves(position, from, color); }

std::vector<TurnClass> Engine::copyAllMoves(const Position& position) const {
  std::vector<TurnClass> list;
  list.reserve(position.moves.size());
  Generator::forEachBySource(position, [&](const Move& m) { list.emplace_back(m.from, m.to); });
  return list;
}

std::vector<TurnClass> Engine::getValidMoves(Position& position) {
  bg::GenerationCounters c;
  Generator::generate(position, currentColor, c);
  storeCounters(c);
  return copyAllMoves(position);
}

UnMove Engine::move(int from, int to, Position& position, int wer) {
  return bg::applyStep(position.point, position.hitValue, wer, from, to);
}

// The record holds counts but no indexes, so from and to must be those given to move, and several
// steps must be taken back newest first.
void Engine::unmove(const UnMove& undo, int from, int to, Position& position) {
  bg::revertStep(position.point, position.hitValue, undo, from, to);
}

int Engine::getPip(int color) const { return P ? bg::pipCount(P->point, color) : 0; }

int Engine::checkRacePosition(const Position& position) const { return bg::racePosition(position.point, currentColor); }

void Engine::CheckRules(std::vector<TurnClass>& turns) {
  // Old marks are cleared before the early return, so without a mirror board no turn stays marked.
  for (TurnClass& turn : turns) turn.illegal = false;
  if (turns.empty() || !P) return;
  // Only unused dice reach the rules: once the 6 of a 6-1 is played, the list is just the 1.
  std::vector<int> freeDice;
  const int dieCount = P->pasch ? 4 : 2;
  for (int i = 0; i < dieCount; ++i)
    if (!P->DiceUsed[i]) freeDice.push_back(P->dice[i]);
  const bg::PlayRules rules(P->point, currentColor, freeDice);
  for (TurnClass& turn : turns) {
    const bg::Judgement judgement = rules.judge({turn.fromPin, turn.toPin});
    if (judgement.verdict == bg::StepVerdict::Legal) continue;
    turn.illegal = true;
    const char* rule =
        judgement.verdict == bg::StepVerdict::FewerDice ? " -> Illegal (Sonderfall 1)" : " -> Illegal (Sonderfall 2)";
    // A judgement of 3 dice used is logged as 2 turns after the move; 0 stays 0 instead of
    // becoming -1.
    Debug::LogVOSK(platform::concat("Engine: ", turn.ToString(),
                                    " turns after move: ", std::max(judgement.diceUsed - 1, 0), rule));
    Debug::LogVOSK(
        platform::concat("Illegal ", currentColor, " : { ", P->ToString(), " }; // ", P->dice[0], "/", P->dice[1]));
  }
}

bool Engine::CheckIllegal(int from, int to) const {
  for (const TurnClass& turn : ruleCheck)
    if (turn.fromPin == from && turn.toPin == to) return turn.illegal;
  return false;
}

// Turns marked illegal are counted too.
int Engine::CountMoves(int from, const std::vector<TurnClass>& turns) {
  return static_cast<int>(
      std::count_if(turns.begin(), turns.end(), [&](const TurnClass& t) { return t.fromPin == from; }));
}
