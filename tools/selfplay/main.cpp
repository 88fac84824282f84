// bg-selfplay: plays backgammon games headless and prints a summary.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>

#include "tools/selfplay/engine_game.h"

namespace {

struct Options {
  int games = 100;
  unsigned seed = 1;
  bool cube = false;
};

void printHelp() {
  std::puts(
      "usage: bg-selfplay [--games N] [--seed S] [--cube]\n"
      "  Plays N games from the start position with random legal plays for both\n"
      "  colours, checks after every step that each colour has 15 checkers on the\n"
      "  board and borne off, and prints one summary line.\n"
      "  --games N   number of games (default 100)\n"
      "  --seed S    seed of the dice and choices (default 1)\n"
      "  --cube      the sides offer and take doubles through the engine's cube\n"
      "              decision; a second line counts offers, takes, passes,\n"
      "              gammons, backgammons and the points won");
}

bool parseInt(const char* text, long long low, long long high, long long& out) {
  char* end = nullptr;
  long long value = std::strtoll(text, &end, 10);
  if (!text[0] || *end || value < low || value > high) return false;
  out = value;
  return true;
}

bool parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    long long value = 0;
    if (arg == "--help" || arg == "-h") {
      printHelp();
      std::exit(0);
    } else if (arg == "--cube") {
      options.cube = true;
    } else if (arg == "--games" && i + 1 < argc && parseInt(argv[i + 1], 1, 100000000, value)) {
      options.games = static_cast<int>(value);
      ++i;
    } else if (arg == "--seed" && i + 1 < argc && parseInt(argv[i + 1], 0, 4294967295LL, value)) {
      options.seed = static_cast<unsigned>(value);
      ++i;
    } else {
      std::fprintf(stderr, "bg-selfplay: bad argument '%s' (see --help)\n", arg.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) return 2;
  std::mt19937 rng(options.seed);
  GameTally tally;
  CubeTally cubeTally;
  for (int g = 0; g < options.games; ++g) {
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
