// The costs self-play pays on every tick of the match simulation: copying a
// frame, a tick through the local runner, a checksum, a random draw, and the
// byte forms of the start records.
#include <benchmark/benchmark.h>

#include <memory>

#include "simulation/editor_assets.h"
#include "simulation/game.h"
#include "simulation/global_system.h"

namespace {

using namespace sim;

RuntimeConfig benchConfig() {
  RuntimeConfig config;
  EditorAssets::Reference(config);
  config.Seed = 99;
  config.botname = "Nora";
  config.MaxSample = 10;
  config.CubeMultiplier = 1;
  config.CubeColor = -1;
  return config;
}

// A system that touches the seats every tick the way the bot driver does.
class Busy : public SystemBase {
 public:
  void Update(Frame& frame) override {
    for (auto& [seat, actor] : frame.each<Actor>()) actor.BotWait -= frame.deltaTime();
    frame.global().CurrentTurn.Ticks += 1;
    if (frame.global().CurrentTurn.Ticks % 30 == 0) frame.global().CurrentTurn.Roll.sample = frame.random2(1, 10);
  }
};

// Seats the two players at the start, as the seating does later.
class Seats : public SystemBase {
 public:
  void OnInit(Frame& frame) override {
    frame.createFrom(EditorAssets::HumanPrototype);
    frame.createFrom(EditorAssets::BotPrototype);
  }
};

// A running match with two seats.
struct Match {
  Match() {
    EditorAssets::AddTo(runner.assets());
    Systems systems;
    systems.push_back(std::make_unique<Seats>());
    systems.push_back(std::make_unique<Busy>());
    systems.push_back(std::make_unique<GlobalSystem>());
    runner.start(benchConfig(), std::move(systems));
  }
  LocalRunner runner;
};

void BM_FrameCopy(benchmark::State& state) {
  Match match;
  const Frame& source = *match.runner.verifiedFrame();
  Frame copy = source;
  for (auto _ : state) {
    copy = source;
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_FrameCopy);

void BM_LocalRunnerTick(benchmark::State& state) {
  Match match;
  for (auto _ : state) match.runner.runTicks(1);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LocalRunnerTick);

void BM_FrameChecksum(benchmark::State& state) {
  Match match;
  for (auto _ : state) benchmark::DoNotOptimize(match.runner.verifiedFrame()->checksum());
}
BENCHMARK(BM_FrameChecksum);

void BM_Random2(benchmark::State& state) {
  platform::lockstep::RandomSource source(7);
  for (auto _ : state) benchmark::DoNotOptimize(source.random2(1, 6));
}
BENCHMARK(BM_Random2);

void BM_RuntimeConfigRoundTrip(benchmark::State& state) {
  RuntimeConfig config = benchConfig();
  for (auto _ : state) {
    auto bytes = RuntimeConfig::ToByteArray(config);
    benchmark::DoNotOptimize(RuntimeConfig::FromByteArray(*bytes));
  }
}
BENCHMARK(BM_RuntimeConfigRoundTrip);

}  // namespace
