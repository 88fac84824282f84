#pragma once
// Whole games played through the table engine alone, with checks after
// every checker step and every play (it uses as many dice as the roll allows).
#include <cstdint>
#include <random>
#include <string>

#include "tools/selfplay/cube_play.h"

struct GameTally {
  int games = 0;
  int wins[2] = {0, 0};
  long long plies = 0;
  long long steps = 0;
  std::string failure;  // empty while every check held
};

// Plays one game from the start position with random legal plays for both
// colours; adds the result to `tally`. Returns false when a check failed.
// With a cube game, the sides double, take and pass through it.
bool playRandomGame(std::mt19937& rng, GameTally& tally, CubeGame* cube = nullptr);
