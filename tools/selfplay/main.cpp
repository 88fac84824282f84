// bg-selfplay: plays backgammon games headless and prints a summary.
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>

#include "tools/selfplay/computer_game.h"
#include "tools/selfplay/engine_game.h"
#include "tools/selfplay/sim_match.h"

namespace {

// Filled by parse, then read by one of the three play functions. syncTest and matchTo mean
// something only together with simulated, and parse refuses them without it, so the play functions
// need not check again. computer decides between playComputer and playRandom only while simulated
// is false.
struct Options {
  int games = 100;
  unsigned seed = 1;
  bool cube = false;
  bool computer = false;   // a level was given
  bool simulated = false;  // --sim
  bool syncTest = false;   // --sync-test
  int matchTo = 0;
  ComputerPlayer white, black;
};

void printHelp() {
  std::puts(
      "usage: bg-selfplay [--games N] [--seed S] [--cube] [--sim] [--sync-test] [--match-to P]\n"
      "                   [--white-level L] [--black-level L] [--white-aggro A] [--black-aggro A]\n"
      "  Without a level: plays N games from the start position with random legal\n"
      "  plays for both colours through the table engine, checks after every step\n"
      "  that each colour has 15 checkers on the board and borne off, and prints\n"
      "  one summary line.\n"
      "  With a level for either colour: the computer plays both colours through\n"
      "  the simulation engine (a colour without a level plays at level 3), the\n"
      "  dice and the computer's random choices all from one source seeded with S;\n"
      "  prints the wins of each colour with a 95% confidence interval, the\n"
      "  gammons and backgammons, and the average game value.\n"
      "  With --sim: the computer plays both colours through the match simulation\n"
      "  (start record, seating, turn machine, working handshake and the computer\n"
      "  player on the local runner, as fast as the machine allows), a colour\n"
      "  without a level at level 3; prints the results, the cube's offers, takes\n"
      "  and passes, the average ticks per game, the speed and, last, a line\n"
      "  \"checksum <hex>\" over every verified frame of every game.\n"
      "  --games N         number of games (default 100); with --match-to, matches\n"
      "  --seed S          seed of the dice and choices (default 1)\n"
      "  --cube            random play: the sides offer and take doubles through\n"
      "                    the engine's cube decision; a second line counts offers,\n"
      "                    takes, passes, gammons, backgammons and the points won;\n"
      "                    with --sim: the cube is in play\n"
      "  --sim             play through the match simulation (see above)\n"
      "  --sync-test       with --sim: on the sync-test runner, which computes\n"
      "                    every tick a second time from the previous frame and\n"
      "                    fails the run on the first checksum that differs; a\n"
      "                    line \"sync test ticks <n> mismatches 0\" before the\n"
      "                    checksum\n"
      "  --match-to P      with --sim: matches to P points with the Crawford game\n"
      "  --white-level L   computer level of white, -1 to 3\n"
      "  --black-level L   computer level of black, -1 to 3\n"
      "  --white-aggro A   hit weight of white, 0 to 4 (default 1)\n"
      "  --black-aggro A   hit weight of black, 0 to 4 (default 1)");
}

// Accepts text only when all of it is a decimal number from low to high; otherwise returns false
// and leaves out as it was. "12x" fails because strtoll stops at the x, so *end is not zero. The
// empty string, which parse passes when no argument follows, fails on text[0]. A number too large
// for long long comes back from strtoll as the largest or smallest value, which the ranges used
// here exclude.
bool parseInt(const char* text, long long low, long long high, long long& out) {
  char* end = nullptr;
  long long value = std::strtoll(text, &end, 10);
  if (!text[0] || *end || value < low || value > high) return false;
  out = value;
  return true;
}

bool parseFloat(const char* text, float low, float high, float& out) {
  char* end = nullptr;
  const float value = std::strtof(text, &end);
  // The range test is written as a negated "inside" because strtof also accepts "nan": each
  // comparison with NaN is false, so this form refuses it, while "value < low || value > high"
  // would let it through.
  if (!text[0] || *end || !(value >= low && value <= high)) return false;
  out = value;
  return true;
}

// Options with a value fall out of the if chain to the ++i at the bottom, which steps over the
// value; flags use continue so that the following argument is still read as an option. A value
// that does not parse makes its condition false, so "--games 0" runs on to the last else and is
// reported under the option's name. Returns false after printing the reason.
bool parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const char* next = i + 1 < argc ? argv[i + 1] : "";
    long long value = 0;
    if (arg == "--help" || arg == "-h") {
      printHelp();
      std::exit(0);
    } else if (arg == "--cube") {
      options.cube = true;
      continue;
    } else if (arg == "--sim") {
      options.simulated = true;
      continue;
    } else if (arg == "--sync-test") {
      options.syncTest = true;
      continue;
    } else if (arg == "--match-to" && parseInt(next, 1, 1000, value)) {
      options.matchTo = static_cast<int>(value);
    } else if (arg == "--games" && parseInt(next, 1, 100000000, value)) {
      options.games = static_cast<int>(value);
    } else if (arg == "--seed" && parseInt(next, 0, 4294967295LL, value)) {
      options.seed = static_cast<unsigned>(value);
    } else if ((arg == "--white-level" || arg == "--black-level") && parseInt(next, -1, 3, value)) {
      (arg == "--white-level" ? options.white : options.black).level = static_cast<int>(value);
      // One level is enough to leave random play; the other colour then keeps the defaults of its
      // ComputerPlayer. The aggro options do not set this.
      options.computer = true;
    } else if (arg == "--white-aggro" && parseFloat(next, 0.0f, 4.0f, options.white.aggro)) {
    } else if (arg == "--black-aggro" && parseFloat(next, 0.0f, 4.0f, options.black.aggro)) {
    } else {
      std::fprintf(stderr, "bg-selfplay: bad argument '%s' (see --help)\n", arg.c_str());
      return false;
    }
    // For "--games 5" at i = 1 this moves i to 2, the value, and the loop's own increment moves on
    // to 3.
    ++i;
  }
  // Combinations are checked after the loop, when every flag is known, so the order of the
  // arguments does not matter.
  if (options.syncTest && !options.simulated) {
    std::fprintf(stderr, "bg-selfplay: --sync-test goes with --sim (see --help)\n");
    return false;
  }
  if (options.matchTo > 0 && !options.simulated) {
    std::fprintf(stderr, "bg-selfplay: --match-to goes with --sim (see --help)\n");
    return false;
  }
  if (options.cube && options.computer && !options.simulated) {
    std::fprintf(stderr, "bg-selfplay: --cube goes with random play only (see --help)\n");
    return false;
  }
  return true;
}

// The Wilson score interval of a proportion, 95%.
void wilson(int hits, int n, double& low, double& high) {
  // n must be above zero because it divides; z is the two-sided 95% point of the normal
  // distribution. 50 hits of 100 give about 0.404 to 0.596. 0 hits of 100 give 0 to about 0.037,
  // where the plain p ± z * sqrt(p(1-p)/n) would shrink to a width of zero.
  const double z = 1.959964, p = static_cast<double>(hits) / n;
  const double centre = (p + z * z / (2.0 * n)) / (1 + z * z / n);
  const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4.0 * n * n)) / (1 + z * z / n);
  low = centre - half, high = centre + half;
}

// One generator runs through all games, dice, move choices and cube alike, so a game depends on
// the seed and on everything drawn before it. An additional draw anywhere changes the rest of the
// run. The first failed check ends the run with 1 and no summary.
int playRandom(const Options& options) {
  std::mt19937 rng(options.seed);
  GameTally tally;
  CubeTally cubeTally;
  for (int g = 0; g < options.games; ++g) {
    // A new CubeGame for each game puts the cube back in the centre, while cubeTally outlives it
    // and adds up over the run. Without --cube the optional stays empty and playRandomGame gets a
    // null pointer, which turns doubling off there.
    std::optional<CubeGame> cube;
    if (options.cube) cube.emplace(rng, cubeTally);
    if (!playRandomGame(rng, tally, cube ? &*cube : nullptr)) {
      std::fprintf(stderr, "bg-selfplay: check failed in game %d: %s\n", g + 1, tally.failure.c_str());
      return 1;
    }
  }
  std::printf("games %d seed %u white %d black %d plies %lld steps %lld\n", tally.games, options.seed, tally.wins[0],
              tally.wins[1], tally.plies, tally.steps);
  if (options.cube)
    std::printf("cube offers %d takes %d passes %d gammons %d backgammons %d points white %lld black %lld highest %d\n",
                cubeTally.offers, cubeTally.takes, cubeTally.passes, cubeTally.gammons, cubeTally.backgammons,
                cubeTally.points[0], cubeTally.points[1], cubeTally.highestCube);
  return 0;
}

// Like playRandom, draws from a single source for the whole run and stops at the first failed
// check. The statistics below divide by the number of games, which parse keeps at 1 or more.
int playComputer(const Options& options) {
  SeededRandom random(options.seed);
  ComputerTally tally;
  for (int g = 0; g < options.games; ++g) {
    if (!playComputerGame(random, options.white, options.black, tally)) {
      std::fprintf(stderr, "bg-selfplay: check failed in game %d: %s\n", g + 1, tally.failure.c_str());
      return 1;
    }
  }
  const int n = tally.games;
  std::printf("games %d seed %u white level %d aggro %g, black level %d aggro %g, plies %lld\n", n, options.seed,
              options.white.level, options.white.aggro, options.black.level, options.black.aggro, tally.plies);
  for (int color : {0, 1}) {
    double low = 0, high = 0;
    wilson(tally.wins[color], n, low, high);
    std::printf("%s wins %d (%.1f%%, 95%% CI %.1f-%.1f%%), gammons %d, backgammons %d\n",
                color == 0 ? "white" : "black", tally.wins[color], 100.0 * tally.wins[color] / n, 100 * low, 100 * high,
                tally.gammons[color], tally.backgammons[color]);
  }
  const double mean = tally.whitePoints / n;
  // Sample variance from the running sums, so no list of results is needed. Results of +1, +1 and
  // -2 give a sum of 0 and squares of 6, so mean 0 and variance 6 / 2 = 3. A single game has no
  // spread to measure, and n - 1 would divide by zero.
  const double variance = n > 1 ? (tally.whitePointsSquared - n * mean * mean) / (n - 1) : 0.0;
  // Rounding in the subtraction above can leave a tiny negative variance when all results are
  // equal; without the max, sqrt would return NaN.
  const double half = 1.959964 * std::sqrt(std::max(variance, 0.0) / n);
  int points = 0;
  // A win counts one point, and a gammon or backgammon adds only what it is worth beyond that: 10
  // wins with 3 gammons and 1 backgammon among them make 10 + 3 + 2 = 15.
  for (int color : {0, 1}) points += tally.wins[color] + tally.gammons[color] + 2 * tally.backgammons[color];
  std::printf("average game value %.3f, white's points per game %+.3f (95%% CI %+.3f to %+.3f)\n",
              static_cast<double>(points) / n, mean, mean - half, mean + half);
  return 0;
}

int playThroughSimulation(const Options& options) {
  SimOptions sim;
  sim.games = options.games;
  sim.seed = options.seed;
  sim.cube = options.cube;
  sim.matchTo = options.matchTo;
  sim.whiteLevel = options.white.level;
  sim.blackLevel = options.black.level;
  sim.whiteAggro = options.white.aggro;
  sim.blackAggro = options.black.aggro;
  sim.syncTest = options.syncTest;
  SimTally tally;
  // The steady clock cannot jump when the system time is set, so the speed printed below stays
  // meaningful.
  const auto started = std::chrono::steady_clock::now();
  const bool ok = playSimulated(sim, tally);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (!ok) {
    // tally.games counts finished games only, so the failing one is the next. In match play this
    // is the game's number over all matches, not the match's.
    std::fprintf(stderr, "bg-selfplay: check failed in game %d: %s\n", tally.games + 1, tally.failure.c_str());
    return 1;
  }
  std::printf("sim games %d seed %u white level %d aggro %g, black level %d aggro %g, cube %s\n", tally.games,
              options.seed, sim.whiteLevel, sim.whiteAggro, sim.blackLevel, sim.blackAggro, sim.cube ? "on" : "off");
  for (int color : {0, 1})
    std::printf("%s wins %d, gammons %d, backgammons %d, points %lld\n", color == 0 ? "white" : "black",
                tally.wins[color], tally.gammons[color], tally.backgammons[color], tally.points[color]);
  if (sim.cube)
    std::printf("cube offers %d takes %d passes %d highest %d\n", tally.offers, tally.takes, tally.passes,
                tally.highestCube);
  if (sim.matchTo > 0)
    std::printf("matches %d to %d points: white %d black %d, Crawford games %d\n", tally.matches, sim.matchTo,
                tally.matchWins[0], tally.matchWins[1], tally.crawfordGames);
  std::printf("ticks %lld, average ticks per game %.1f\n", tally.ticks,
              tally.games ? static_cast<double>(tally.ticks) / tally.games : 0.0);
  std::printf("speed %.1f games/s, %.0f ticks/s\n", seconds > 0 ? tally.games / seconds : 0.0,
              seconds > 0 ? tally.ticks / seconds : 0.0);
  // The zero can be fixed text: playSimulated returns false at the first mismatch, and then this
  // line is not reached.
  if (sim.syncTest) std::printf("sync test ticks %lld mismatches 0\n", tally.replayedTicks);
  // Padded to 16 hex digits, so the checksums of two runs compare as plain text.
  std::printf("checksum %016" PRIx64 "\n", tally.checksum);
  return 0;
}

}  // namespace

// Exits with 2 for bad arguments, 1 for a failed check and 0 otherwise; parse itself exits with 0
// after printing the help. The simulation is tested first because --sim may come with levels,
// which also set computer.
int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) return 2;
  if (options.simulated) return playThroughSimulation(options);
  return options.computer ? playComputer(options) : playRandom(options);
}
