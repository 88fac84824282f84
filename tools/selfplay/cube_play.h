#pragma once
// Doubling-cube play in self-play games: before each roll the side to move
// may offer the cube and the other side takes or passes, both through the
// engine's cube decision; the engine's game-end rules value every game.
#include <random>

#include "engine/position.h"
#include "engine/random_source.h"
#include "engine/sim_game_end.h"

struct CubeTally {
  int offers = 0, takes = 0, passes = 0;
  int gammons = 0, backgammons = 0;
  long long points[2] = {0, 0};  // game value times cube, by winning colour
  int highestCube = 1;
};

class CubeGame {
 public:
  CubeGame(std::mt19937& rng, CubeTally& tally);
  // Before `color` rolls: offers when the cube is centred or its own and the
  // decision says so. Returns the winning colour when the offer was passed,
  // else -1.
  int beforeRoll(const Position& p, int color);
  // The game ended by bearing off.
  void borneOff(const Position& p);

 private:
  class Random : public sim::RandomSource {
   public:
    explicit Random(std::mt19937& rng) : rng_(rng) {}
    int random2(int low, int high) override { return std::uniform_int_distribution<int>(low, high)(rng_); }

   private:
    std::mt19937& rng_;
  };

  void record();

  Random random_;
  CubeTally& tally_;
  int owner_ = -1;  // centred
  sim::MatchEnd match_;
  sim::Position board_;
};
