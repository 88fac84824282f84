// One rendered frame of the table: the board, thirty checkers, two dice and
// the cube, offscreen at 1280 x 720 on the software renderer.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/view/render_target.h"
#include "table/models/static_table_scene.h"

namespace {

DiceData benchThrow() {
  const char* assets = std::getenv("BG_ASSETS");
  std::ifstream file(std::filesystem::path(assets ? assets : "assets") / "r1.dat", std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return DiceData::Parse(text.str()).value_or(DiceData{});
}

void TableFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  auto target = platform::RenderTarget::offscreen(1280, 720);
  platform::Painter painter(*target);
  platform::Runtime runtime;
  const DiceData recorded = benchThrow();
  table_models::TableSceneSetup setup;
  setup.throwData = recorded.dice0.empty() ? nullptr : &recorded;
  setup.dice = {5, 3};
  setup.cubeMultiplier = 2;
  const table_models::TableScene scene = table_models::buildTableScene(runtime, setup);
  platform::SceneRenderer renderer;
  for (auto _ : state) {
    target->clear(platform::Color::hex(0x1B1F24));
    table_models::drawTableScene(runtime, scene, painter, renderer);
    painter.endFrame();
    benchmark::ClobberMemory();
  }
  state.counters["triangles"] = double(renderer.lastTriangleCount());
}
BENCHMARK(TableFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
