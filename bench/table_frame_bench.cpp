// One rendered frame of the table: the board, thirty checkers, two dice and
// the cube, offscreen at 1280 x 720 on the software renderer.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/view/render_target.h"
#include "platform/view/scene_view.h"
#include "table/models/static_table_scene.h"
#include "table/models/table_models.h"

namespace {

DiceData benchThrow() {
  const char* assets = std::getenv("BG_ASSETS");
  std::ifstream file(std::filesystem::path(assets ? assets : "assets") / "r1.dat", std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return DiceData::Parse(text.str()).value_or(DiceData{});
}

// Parts of the frame, to see what its time goes to.
enum class Part { Whole, BoardOnly, NoShadows, Uncached };

void drawFrames(benchmark::State& state, Part part) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  auto target = platform::RenderTarget::offscreen(1280, 720);
  platform::Painter painter(*target);
  platform::Runtime runtime;
  const DiceData recorded = benchThrow();
  table_models::TableSceneSetup setup;
  setup.throwData = recorded.dice0.empty() ? nullptr : &recorded;
  setup.dice = {5, 3};
  setup.cubeMultiplier = 2;
  if (part == Part::BoardOnly) {
    setup.position = {};
    setup.throwData = nullptr;
    setup.cubeMultiplier = 0;
  }
  const table_models::TableScene scene = table_models::buildTableScene(runtime, setup);
  if (part == Part::NoShadows)
    for (auto* view : runtime.findAll<platform::MeshView>())
      if (view->layer == table_models::kLayerShadows || view->layer == table_models::kLayerMovingShadows) view->visible = false;
  platform::SceneRenderer renderer;
  for (auto _ : state) {
    target->clear(platform::Color::hex(0x1B1F24));
    if (part == Part::Uncached) renderer.dropCache();  // as in a frame where the camera or a checker moved
    table_models::drawTableScene(runtime, scene, painter, renderer);
    painter.endFrame();
    SDL_RenderFlush(target->renderer());  // the software renderer may batch: the frame is drawn here
    benchmark::ClobberMemory();
  }
  state.counters["triangles"] = double(renderer.lastTriangleCount());
}
void TableFrame(benchmark::State& state) { drawFrames(state, Part::Whole); }
BENCHMARK(TableFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
void TableFrameBoardOnly(benchmark::State& state) { drawFrames(state, Part::BoardOnly); }
BENCHMARK(TableFrameBoardOnly)->Unit(benchmark::kMillisecond);
void TableFrameRedrawn(benchmark::State& state) { drawFrames(state, Part::Uncached); }
BENCHMARK(TableFrameRedrawn)->Unit(benchmark::kMillisecond);
void TableFrameWithoutShadows(benchmark::State& state) { drawFrames(state, Part::NoShadows); }
BENCHMARK(TableFrameWithoutShadows)->Unit(benchmark::kMillisecond);

}  // namespace
