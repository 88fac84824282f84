#pragma once
// Whole games of the computer against itself, played through the
// simulation host's search alone.
#include <random>
#include <string>

#include "engine/random_source.h"

// The dice and every choice of the engine come from one seeded source.
class SeededRandom : public sim::RandomSource {
 public:
  explicit SeededRandom(unsigned seed) : rng_(seed) {}
  int random2(int low, int high) override { return std::uniform_int_distribution<int>(low, high)(rng_); }

 private:
  std::mt19937 rng_;
};

struct ComputerPlayer {
  int level = 3;
  float aggro = 1.0f;
};

struct ComputerTally {
  int games = 0;
  int wins[2] = {0, 0};         // by colour
  int gammons[2] = {0, 0};      // wins by colour worth 2
  int backgammons[2] = {0, 0};  // wins by colour worth 3
  long long plies = 0;
  double whitePoints = 0, whitePointsSquared = 0;  // white's signed game value per game
  std::string failure;                             // empty while every check held
};

// Plays one game from the start position; the opening roll decides who
// starts. Returns false when a check failed.
bool playComputerGame(sim::RandomSource& random, const ComputerPlayer& white, const ComputerPlayer& black,
                      ComputerTally& tally);
