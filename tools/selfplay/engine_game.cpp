#include "tools/selfplay/engine_game.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/engine.h"
#include "config/globals.h"

namespace {

int checkersOnBoard(const Position& p, int color) {
  int count = 0;
  for (int c : p.point) count += color == 0 ? std::max(c, 0) : std::max(-c, 0);
  return count;
}

// The die a one-die step from `from` to `to` uses: the exact one, else for a
// bear-off the largest free die that overshoots.
int dieFor(const Position& p, int from, int to, int color) {
  const int distance = std::abs(to - from);
  const int dieCount = p.pasch ? 4 : 2;
  int overshoot = -1;
  for (int i = 0; i < dieCount; ++i) {
    if (p.DiceUsed[i]) continue;
    if (p.dice[i] == distance) return i;
    if (to == (color == 0 ? 25 : 0) && p.dice[i] > distance && (overshoot < 0 || p.dice[i] > p.dice[overshoot]))
      overshoot = i;
  }
  return overshoot;
}

// Plays a listed move as single-die steps, the largest open die first when
// no single die reaches the target.
bool playListedMove(Engine& engine, Position& p, int from, int to, int color, std::string& failure) {
  while (from != to) {
    int die = dieFor(p, from, to, color);
    if (die < 0) {
      const int dieCount = p.pasch ? 4 : 2;
      for (int i = 0; i < dieCount; ++i) {
        if (p.DiceUsed[i]) continue;
        const int landing = from + (color == 0 ? p.dice[i] : -p.dice[i]);
        const bool open = landing > 0 && landing < 25 && (color == 0 ? p.point[landing] >= -1 : p.point[landing] <= 1);
        const bool before = color == 0 ? landing < to : landing > to;
        if (open && before && (die < 0 || p.dice[i] > p.dice[die])) die = i;
      }
    }
    if (die < 0) {
      failure = "no die plays " + std::to_string(from) + "->" + std::to_string(to);
      return false;
    }
    int landing = from + (color == 0 ? p.dice[die] : -p.dice[die]);
    landing = std::clamp(landing, 0, 25);
    if (landing != to && std::abs(to - from) == p.dice[die]) landing = to;
    engine.move(from, landing, p, color);
    if (landing == (color == 0 ? 25 : 0)) p.home[color] += 1;
    p.DiceUsed[die] = true;
    from = landing;
  }
  return true;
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
    for (;;) {
      std::vector<TurnClass> listed = engine.getValidMoves(p);
      engine.P = std::make_unique<Position>(p);
      engine.CheckRules(listed);
      std::erase_if(listed, [](const TurnClass& t) { return t.illegal; });
      if (listed.empty()) break;
      const TurnClass chosen = listed[rng() % listed.size()];
      if (!playListedMove(engine, p, chosen.fromPin, chosen.toPin, color, tally.failure)) return false;
      ++tally.steps;
      for (int side = 0; side < 2; ++side) {
        if (checkersOnBoard(p, side) + p.home[side] != 15) {
          tally.failure = "checker count of colour " + std::to_string(side) + " after " + chosen.ToString() + ": " +
                          p.ToString();
          return false;
        }
      }
      if (p.home[color] == 15) {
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
