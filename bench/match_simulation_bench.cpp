// Whole games of the computer against itself through the match simulation
// on the local runner: games and ticks per second, with the engine's search
// at the levels the selfplay tool uses, and the cost of one tick outside the
// computer's moves (the countdown between turns).
#include <benchmark/benchmark.h>

#include "simulation/editor_assets.h"
#include "simulation/events.h"
#include "simulation/local_match.h"
#include "simulation/new_game_record.h"

namespace {

using namespace sim;

RuntimeConfig computerGame(int level, int32_t seed, bool cube) {
  RuntimeConfig config = NewGameRecord(seed, seed % 2);
  config.FillRoomWithBots = true;
  config.KILevelWhite = config.KILevelBlack = level;
  config.Doubling = cube;
  return config;
}

// Args: computer level, cube in play.
void BM_SimulatedGame(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  const bool cube = state.range(1) != 0;
  LocalRunner runner;
  EditorAssets::AddTo(runner.assets());
  bool over = false;
  auto sub = runner.events().subscribe<EventTurnEnded>([&](const EventTurnEnded& e) { over |= e.GameOver; });
  int32_t seed = 1;
  long long ticks = 0, games = 0;
  for (auto _ : state) {
    StartLocalMatch(runner, computerGame(level, seed++, cube), {});
    over = false;
    while (!over) ticks += runner.runTicks(1);
    ++games;
  }
  state.counters["games/s"] = benchmark::Counter(static_cast<double>(games), benchmark::Counter::kIsRate);
  state.counters["ticks/s"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
  state.counters["ticks/game"] = static_cast<double>(ticks) / static_cast<double>(games);
}
BENCHMARK(BM_SimulatedGame)->Args({-1, 0})->Args({0, 0})->Args({3, 0})->Args({3, 1})->Unit(benchmark::kMillisecond);

// A tick of a match whose current turn is a countdown: the systems' own cost.
void BM_SimulationTick(benchmark::State& state) {
  LocalRunner runner;
  EditorAssets::AddTo(runner.assets());
  RuntimeConfig config = computerGame(3, 5, false);
  StartLocalMatch(runner, config, {});
  runner.runTicks(1);  // seated, the first countdown runs
  int inCountdown = 0;
  for (auto _ : state) {
    runner.runTicks(1);
    if (++inCountdown == 25) {  // start again before the first turn
      state.PauseTiming();
      StartLocalMatch(runner, config, {});
      runner.runTicks(1);
      inCountdown = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_SimulationTick);

}  // namespace
