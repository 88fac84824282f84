#pragma once
// Whole games, and matches to a number of points, of the computer against
// itself through the match simulation: the start record, the seating, the
// turn machine, the handshake and the computer player, on the local runner
// (or the sync-test runner, which replays every tick and fails the run on
// the first desync) as fast as the machine allows. Every verified frame of
// every game goes into one checksum, so two runs with the same options can be
// compared.
#include <cstdint>
#include <string>

struct SimOptions {
  int games = 100;  // games, or with matchTo the matches
  unsigned seed = 1;
  bool cube = false;  // the doubling cube is in play
  int matchTo = 0;    // points of a match (with the Crawford game); 0: single games
  int whiteLevel = 3, blackLevel = 3;
  float whiteAggro = 1.0f, blackAggro = 1.0f;
  bool syncTest = false;  // run on the sync-test runner
};

struct SimTally {
  int games = 0;
  int wins[2] = {0, 0};  // by colour
  int gammons[2] = {0, 0};
  int backgammons[2] = {0, 0};
  long long points[2] = {0, 0};  // game value times cube, by winning colour
  int offers = 0, takes = 0, passes = 0, highestCube = 1;
  int matches = 0;
  int matchWins[2] = {0, 0};  // by the colour of the seat that won (seat colours stay for a match)
  int crawfordGames = 0;
  long long ticks = 0;
  long long replayedTicks = 0;  // on the sync-test runner: ticks replayed and found equal
  uint64_t checksum = 0xCBF29CE484222325ull;
  std::string failure;  // empty while every check held
};

// Plays what the options ask for; false (with tally.failure) when a game
// stalls, a tick breaks the fifteen checkers of a colour or, on the sync-test
// runner, a tick's replay does not compute the same frame.
bool playSimulated(const SimOptions& options, SimTally& tally);
