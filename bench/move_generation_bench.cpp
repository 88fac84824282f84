// Move generation and the move check on a fixed set of positions.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "config/globals.h"
#include "engine/engine.h"
#include "engine/sim_engine.h"

namespace {

// One board with a roll: entries above 0 count checkers of color 0, entries below 0 those of color
// 1. Equal dice mean a doublet.
struct Sample {
  std::array<int, 26> points;
  int color, die0, die1;
};

std::vector<Sample> samples() {
  std::array<int, 26> start{};
  for (int i = 0; i < 26; ++i) start[i] = Globals::start_pos[i];
  return {
      {start, 0, 3, 1},
      {start, 1, 6, 5},
      {start, 0, 2, 2},
      {{0, 1, 1, 1, 1, 1, 2, 0, 0, 0, 0, 0, 2, -2, 0, 0, 0, 2, 0, 3, 0, -4, -3, -3, -3, 0}, 0, 1, 1},
      {{1, 0, -2, 2, -2, 0, -3, 0, -2, 0, 0, 3, 3, 0, 0, 0, -2, 0, 3, 0, 2, -2, 0, 1, -2, 0}, 0, 6, 4},
      {{0, -2, -3, -3, -2, -2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 3, 2, 2, 2, 2, 0}, 1, 5, 3},
  };
}

void setRoll(sim::Pos& pos, const Sample& s) {
  pos.Point = s.points;
  // A doublet fills all four slots, any other roll leaves the last two at 0: 2-2 becomes {2, 2, 2,
  // 2}, 3-1 becomes {3, 1, 0, 0}. Pasch below has to agree with this.
  pos.Dice = {s.die0, s.die1, s.die0 == s.die1 ? s.die0 : 0, s.die0 == s.die1 ? s.die1 : 0};
  pos.DiceUsed = {};
  pos.Pasch = s.die0 == s.die1;
  pos.CurrentColor = s.color;
}

void SimHostGenerate(benchmark::State& state) {
  const auto list = samples();
  std::vector<sim::Pos> positions(list.size());
  for (size_t i = 0; i < list.size(); ++i) setRoll(positions[i], list[i]);
  size_t moves = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < positions.size(); ++i) {
      // currentColor is static and the samples mix both colors, so it is set anew before each
      // generation.
      sim::Engine::currentColor = list[i].color;
      moves += sim::Engine::GetValidMoves(positions[i]).size();
    }
  }
  // Using the sum keeps the compiler from dropping the generation as dead work.
  benchmark::DoNotOptimize(moves);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(positions.size()));
}
BENCHMARK(SimHostGenerate);

void TableHostGenerateAndCheck(benchmark::State& state) {
  const auto list = samples();
  Engine engine;
  engine.P = std::make_unique<Position>();
  for (auto _ : state) {
    for (const Sample& s : list) {
      // The position is refilled inside the timed loop, so this time includes the set-up, which
      // SimHostGenerate does once before its loop.
      Position& p = *engine.P;
      p.point = s.points;
      p.dice = {s.die0, s.die1, s.die0 == s.die1 ? s.die0 : 0, s.die0 == s.die1 ? s.die1 : 0};
      p.DiceUsed = {};
      p.pasch = s.die0 == s.die1;
      Engine::currentColor = s.color;
      engine.ruleCheck = engine.getValidMoves(p);
      engine.CheckRules(engine.ruleCheck);
      benchmark::DoNotOptimize(engine.ruleCheck.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(list.size()));
}
BENCHMARK(TableHostGenerateAndCheck);

}  // namespace
