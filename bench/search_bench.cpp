// The computer's whole decision (MakeMoves) and the evaluation it runs per
// line. The decision runs inside one simulation tick: its worst case has to
// fit well inside a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "config/globals.h"
#include "engine/sim_evaluate.h"
#include "engine/sim_search.h"

namespace {

// A board and a roll in the short form that board() turns into a full position; color is the side
// that decides.
struct Decision {
  std::array<int, 26> points;
  int color, die1, die2;
};

// Counts draws; level 0 draws once per line it scores.
struct CountingRandom : sim::RandomSource {
  long long draws = 0;
  // Returning low on every draw keeps the random input the same in each run, so that times and
  // line counts can be compared.
  int random2(int low, int) override {
    ++draws;
    return low;
  }
};

std::array<int, 26> start() {
  std::array<int, 26> p{};
  for (int i = 0; i < 26; ++i) p[i] = Globals::start_pos[i];
  return p;
}

const std::vector<Decision>& nonDoublets() {
  // Built on the first call and then handed out by reference, so later benchmarks share the one
  // list.
  static const std::vector<Decision> list = {
      {start(), 0, 3, 1},
      {start(), 1, 6, 5},
      {{0, 1, 1, 1, 1, 1, 2, 0, 0, 0, 0, 0, 2, -2, 0, 0, 0, 2, 0, 3, 0, -4, -3, -3, -3, 0}, 0, 4, 2},
      {{1, 0, -2, 2, -2, 0, -3, 0, -2, 0, 0, 3, 3, 0, 0, 0, -2, 0, 3, 0, 2, -2, 0, 1, -2, 0}, 0, 6, 4},
      {{0, -2, -3, -3, -2, -2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 3, 2, 2, 2, 2, 0}, 1, 5, 3},
      {{0, 2, 0, -1, 1, -2, -3, 1, -2, 1, 0, -1, 3, -3, 1, 0, 1, 2, 0, 2, 0, -1, 1, -2, 0, 0}, 1, 5, 2},
  };
  return list;
}

const std::vector<Decision>& doublets() {
  static const std::vector<Decision> list = {
      {start(), 0, 2, 2},
      {start(), 1, 3, 3},
      {start(), 0, 6, 6},
      {{1, 0, -2, 2, -2, 0, -3, 0, -2, 0, 0, 3, 3, 0, 0, 0, -2, 0, 3, 0, 2, -2, 0, 1, -2, 0}, 0, 4, 4},
      {{0, -2, -3, -3, -2, -2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 3, 2, 2, 2, 2, 0}, 1, 5, 5},
  };
  return list;
}

// Open positions: many checkers that can each move one or two pips.
const std::vector<Decision>& worstCases() {
  // The order matters: the position argument of MakeMovesWorstCase, 0 to 3, indexes this list.
  static const std::vector<Decision> list = {
      {{0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, -8, -7, 0, 0}, 0, 1, 1},
      {{0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, -8, -7, 0, 0}, 0, 2, 2},
      {{0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1, 1, 1},
      {{0, 1, 0, 1, 1, 0, 2, 1, 1, 0, 1, 1, 2, 1, 0, 1, 1, 1, 0, 0, 0, -5, -5, -5, 0, 0}, 0, 2, 2},
  };
  return list;
}

sim::Position board(const Decision& d) {
  sim::Position b;
  b.Point = d.points;
  int white = 0, black = 0;
  // Adds up the checkers of each side; an empty point adds 0 to black. Those missing from 15 count
  // as borne off: with 15 white and 12 black checkers on the board, Home becomes {0, 3}. A side
  // with more than 15 would get a negative count.
  for (int c : d.points) (c > 0 ? white : black) += c > 0 ? c : -c;
  b.Home = {15 - white, 15 - black};
  b.CurrentColor = d.color;
  b.Pasch = d.die1 == d.die2;
  // 4-4 gives {4, 4, 4, 4}, 4-2 gives {4, 2, 0, 0}.
  b.Dice = {d.die1, d.die2, b.Pasch ? d.die1 : 0, b.Pasch ? d.die1 : 0};
  return b;
}

// Times MakeMoves over all boards at the level in the first benchmark argument, with the boards
// built beforehand. The list must not be empty, since the average at the end divides by its size.
void decide(benchmark::State& state, const std::vector<Decision>& decisions) {
  const int level = static_cast<int>(state.range(0));
  std::vector<sim::Position> boards;
  for (const Decision& d : decisions) boards.push_back(board(d));
  CountingRandom random;
  const sim::ComputerSettings settings{level, level, 1.0f, 1.0f, false};
  for (auto _ : state) {
    for (const sim::Position& b : boards) sim::Engine::MakeMoves(b, settings, random);
    benchmark::DoNotOptimize(sim::Engine::Moves.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(boards.size()));
  // Lines scored per decision, counted by a level 0 search.
  CountingRandom lines;
  // This untimed pass runs at level 0 whatever level was timed, and has its own counter so that
  // the timed draws stay out. With 4 boards and 200 draws in total it reports 50 lines per
  // decision.
  const sim::ComputerSettings counting{0, 0, 1.0f, 1.0f, false};
  for (const sim::Position& b : boards) sim::Engine::MakeMoves(b, counting, lines);
  state.counters["lines_per_decision"] = static_cast<double>(lines.draws) / static_cast<double>(boards.size());
}

void MakeMovesNonDoublet(benchmark::State& state) { decide(state, nonDoublets()); }
BENCHMARK(MakeMovesNonDoublet)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

void MakeMovesDoublet(benchmark::State& state) { decide(state, doublets()); }
BENCHMARK(MakeMovesDoublet)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// One worst-case decision per benchmark, so that its time reads directly.
void MakeMovesWorstCase(benchmark::State& state) {
  const int index = static_cast<int>(state.range(1));
  // The braces copy the one decision into a temporary vector that lives until decide returns.
  decide(state, {worstCases()[static_cast<size_t>(index)]});
}
// Four levels times four positions give 16 runs; decide reads the level as argument 0, the index
// is argument 1.
BENCHMARK(MakeMovesWorstCase)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2, 3}})
    ->ArgNames({"level", "position"})
    ->Unit(benchmark::kMicrosecond);

// Times the evaluation alone. Only the points of the nonDoublets boards are used, not their dice
// or colors.
void Evaluation(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  std::vector<sim::Pos> positions;
  for (const Decision& d : nonDoublets()) {
    sim::Pos p;
    p.Point = d.points;
    p.hitValue = 10;
    positions.push_back(p);
  }
  // These engine fields are static, so they get fixed values here instead of whatever an earlier
  // benchmark in the same process left.
  sim::Engine::pub_race = 0;
  sim::Engine::aggro = 1.0f;
  sim::Engine::pip = {150, 150};
  CountingRandom random;
  double sum = 0;
  for (auto _ : state) {
    for (sim::Pos& p : positions) sum += sim::Engine::pub_bewertePos(random, p, 0, 0.0, level, false, true);
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(positions.size()));
}
BENCHMARK(Evaluation)->Arg(-1)->Arg(1)->Arg(2)->Arg(3);

}  // namespace
