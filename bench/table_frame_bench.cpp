// One rendered frame of the table: the board, thirty checkers, two dice and
// the cube, offscreen at 1280 x 720 on the software renderer; laid out at
// once, and in the running game with its controls. TableFrameRedrawn is a frame
// whose cached board is drawn anew (plainly), TableFrameSmoothRebuild that frame
// and the next, at rest, which draws the cache smooth at twice the resolution.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/app_scenes.h"
#include "platform/app/app.h"
#include "platform/files/locations.h"
#include "platform/runtime/headless_loop.h"
#include "platform/view/render_target.h"
#include "platform/view/scene_view.h"
#include "platform/view/view.h"
#include "shell/hub/world.h"
#include "shell/match/table_status.h"
#include "shell/match_start/game_loader.h"
#include "shell/settings/prefs.h"
#include "table/models/static_table_scene.h"
#include "table/models/table_models.h"

namespace {

DiceData benchThrow() {
  std::ifstream file(platform::files::findAssetsFolder() / "r1.dat", std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return DiceData::Parse(text.str()).value_or(DiceData{});
}

// Parts of the frame, to see what its time goes to.
enum class Part { Whole, BoardOnly, NoShadows, Uncached, SmoothRebuild };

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
      if (view->layer == table_models::kLayerShadows || view->layer == table_models::kLayerMovingShadows)
        view->visible = false;
  platform::SceneRenderer renderer;
  for (auto _ : state) {
    target->clear(platform::Color::hex(0x1B1F24));
    if (part == Part::Uncached || part == Part::SmoothRebuild)
      renderer.dropCache();  // as in a frame where the camera or a checker moved
    table_models::drawTableScene(runtime, scene, painter, renderer);
    if (part == Part::SmoothRebuild) {
      // The next frame, at rest: the cache drawn at twice the resolution and reduced.
      painter.endFrame();
      target->clear(platform::Color::hex(0x1B1F24));
      table_models::drawTableScene(runtime, scene, painter, renderer);
    }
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
void TableFrameSmoothRebuild(benchmark::State& state) { drawFrames(state, Part::SmoothRebuild); }
BENCHMARK(TableFrameSmoothRebuild)->Unit(benchmark::kMillisecond);
void TableFrameWithoutShadows(benchmark::State& state) { drawFrames(state, Part::NoShadows); }
BENCHMARK(TableFrameWithoutShadows)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// One frame of the running game as the player sees it: the app started into a hot-seat game on the
// start position, the board camera at rest, the dice thrown, the controls of the game scene drawn
// over the table, offscreen at 1280 x 720.
void TableFrameInGame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "bg-bench-table-frame";
  std::filesystem::create_directories(data);
  platform::AppConfig config;
  config.dataFolder = data;
  config.assetsFolder = platform::files::findAssetsFolder();
  platform::App app(config);
  RegisterAppScenes(app.runtime());
  std::string error;
  platform::ViewOptions options;
  options.mode = platform::ViewOptions::Mode::Offscreen;
  auto view = platform::View::create(options, &error);
  if (!view) {
    state.SkipWithError(error.c_str());
    return;
  }
  view->cacheSceneLayersBelow(table_models::kFirstMovingLayer);
  view->attach(app.runtime());
  platform::HeadlessLoop loop(app.runtime(), 1.0 / 20.0);
  app.runtime().loadScene(0);
  const bool started = loop.runUntil([] { return World::getInstance() && World::getInstance()->in_mainmenu; }, 600);
  Prefs::kiAktiv = 0;
  Prefs::cubeEnabled = 0;
  Prefs::time_ = 0;
  if (started) GameLoader::Instance()->Load(false, false, 0, false);
  const bool rolled =
      started && loop.runUntil([] { return GameLoader::ready && Status::SetupComplete && Status::Rolled; }, 800);
  if (!rolled) {
    state.SkipWithError("the game did not start");
    view->detach(app.runtime());
    return;
  }
  loop.run(60);  // the camera and the dice have come to rest
  for (auto _ : state) {
    view->draw(app.runtime());
    SDL_RenderFlush(view->target().renderer());
    benchmark::ClobberMemory();
  }
  view->detach(app.runtime());
  std::filesystem::remove_all(data);
}
BENCHMARK(TableFrameInGame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
