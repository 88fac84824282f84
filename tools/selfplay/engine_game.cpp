#include "tools/selfplay/engine_game.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "config/globals.h"
#include "engine/engine.h"
#include "engine/play_rules.h"

namespace {

int checkersOnBoard(const Position& p, int color) {
  int count = 0;
  for (int c : p.point) count += color == 0 ? std::max(c, 0) : std::max(-c, 0);
  return count;
}

// The values of the dice not used yet.
std::vector<int> freeDice(const Position& p) {
  std::vector<int> free;
  for (int i = 0; i < (p.pasch ? 4 : 2); ++i)
    if (!p.DiceUsed[i]) free.push_back(p.dice[i]);
  return free;
}

// The die the next step of a listed move from `from` to `to` is played
// with, among the free dice whose step the rules permit: one that lands on
// `to` (the exact one, else the largest that bears off), else the largest
// that stops on the way; -1 when there is none.
int nextDie(const Position& p, int from, int to, int color) {
  const int dieCount = p.pasch ? 4 : 2;
  const bg::PlayRules rules(p.point, color, freeDice(p));
  const int home = color == 0 ? 25 : 0;
  const int distance = std::abs(to - from);
  int exact = -1, overshoot = -1, before = -1;
  for (int i = 0; i < dieCount; ++i) {
    if (p.DiceUsed[i] || !rules.permitsStep(from, p.dice[i])) continue;
    const int landing = from + (color == 0 ? p.dice[i] : -p.dice[i]);
    const bool stopsShort = color == 0 ? landing < to : landing > to;
    if (p.dice[i] == distance) {
      if (exact < 0) exact = i;
    } else if (to == home && p.dice[i] > distance) {
      if (overshoot < 0 || p.dice[i] > p.dice[overshoot]) overshoot = i;
    } else if (stopsShort && (before < 0 || p.dice[i] > p.dice[before])) {
      before = i;
    }
  }
  return exact >= 0 ? exact : overshoot >= 0 ? overshoot : before;
}

// Plays a listed move as single-die steps, each one the rules permit.
bool playListedMove(Engine& engine, Position& p, int from, int to, int color, std::string& failure) {
  while (from != to) {
    const int die = nextDie(p, from, to, color);
    if (die < 0) {
      failure = "no die plays " + std::to_string(from) + "->" + std::to_string(to) + " on " + p.ToString();
      return false;
    }
    int landing = from + (color == 0 ? p.dice[die] : -p.dice[die]);
    landing = std::clamp(landing, 0, 25);
    engine.move(from, landing, p, color);
    if (landing == (color == 0 ? 25 : 0)) p.home[color] += 1;
    p.DiceUsed[die] = true;
    from = landing;
  }
  return true;
}

// The most dice any play of the free dice can use.
int mostDice(const Position& p, int color) { return bg::PlayRules(p.point, color, freeDice(p)).maxDiceUsable(); }

// Whether the turn's play used `required` dice; the failure says otherwise.
bool usedTheMostDice(const Position& p, int required, std::string& failure) {
  const int used = static_cast<int>(std::count(p.DiceUsed.begin(), p.DiceUsed.end(), true));
  if (used == required) return true;
  failure =
      "a play of " + std::to_string(used) + " dice where " + std::to_string(required) + " can be used: " + p.ToString();
  return false;
}

}  // namespace

bool playRandomGame(std::mt19937& rng, GameTally& tally, CubeGame* cube) {
  Engine engine;
  Position p;
  std::copy(Globals::start_pos.begin(), Globals::start_pos.end(), p.point.begin());
  int color = static_cast<int>(rng() % 2);
  std::uniform_int_distribution<int> die(1, 6);
  for (int ply = 0; ply < 10000; ++ply) {
    if (const int winner = cube ? cube->beforeRoll(p, color) : -1; winner >= 0) {
      ++tally.games;
      ++tally.wins[winner];
      return true;
    }
    const int a = die(rng), b = die(rng);
    p.dice = {a, b, a == b ? a : 0, a == b ? b : 0};
    p.DiceUsed = {};
    p.pasch = a == b;
    p.currentColor = color;
    Engine::currentColor = color;
    ++tally.plies;
    const int required = mostDice(p, color);
    for (;;) {
      std::vector<TurnClass> listed = engine.getValidMoves(p);
      engine.P = std::make_unique<Position>(p);
      engine.CheckRules(listed);
      std::erase_if(listed, [](const TurnClass& t) { return t.illegal; });
      if (listed.empty()) {
        if (!usedTheMostDice(p, required, tally.failure)) return false;
        break;
      }
      const TurnClass chosen = listed[rng() % listed.size()];
      if (!playListedMove(engine, p, chosen.fromPin, chosen.toPin, color, tally.failure)) return false;
      ++tally.steps;
      for (int side = 0; side < 2; ++side) {
        if (checkersOnBoard(p, side) + p.home[side] != 15) {
          tally.failure =
              "checker count of colour " + std::to_string(side) + " after " + chosen.ToString() + ": " + p.ToString();
          return false;
        }
      }
      if (p.home[color] == 15) {
        if (!usedTheMostDice(p, required, tally.failure)) return false;
        if (cube) cube->borneOff(p);
        ++tally.games;
        ++tally.wins[color];
        return true;
      }
    }
    color = 1 - color;
  }
  tally.failure = "game did not end";
  return false;
}
