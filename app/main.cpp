// backgammon: the game. Opens a window; --headless runs the same frames
// without one (tests and tools).
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/app/app.h"
#include "platform/runtime/headless_loop.h"
#include "platform/view/view.h"
#include "shell/hub/app_scenes.h"
#include "shell/hub/mixer_sounds.h"
#include "table/models/table_models.h"

namespace {

struct Options {
  bool headless = false;
  bool phone = false;
  long frames = -1;  // headless: stop after this many frames (-1: until quit)
};

bool parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--phone") {
      options.phone = true;
    } else if (arg == "--frames" && i + 1 < argc) {
      char* end = nullptr;
      options.frames = std::strtol(argv[++i], &end, 10);
      if (*end || options.frames < 0) return false;
    } else if (arg == "--help" || arg == "-h") {
      std::puts(
          "usage: backgammon [--phone] [--headless [--frames N]]\n"
          "  --phone      a phone-shaped window\n"
          "  --headless   no window: run the frames only (stops after N frames)");
      std::exit(0);
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) {
    std::fprintf(stderr, "backgammon: bad arguments (see --help)\n");
    return 2;
  }
  platform::App app;
  platform::Runtime& runtime = app.runtime();
  MixerSounds sounds;
  runtime.provide<SoundOutput>(&sounds);
  RegisterAppScenes(runtime);
  runtime.loadScene(0);

  if (options.headless) {
    platform::HeadlessLoop loop(runtime);
    if (options.frames >= 0) loop.run(static_cast<int>(options.frames));
    else while (!runtime.hasQuit()) loop.run(60);
    return 0;
  }
  platform::ViewOptions viewOptions;
  viewOptions.title = "Backgammon";
  if (options.phone) viewOptions.phoneShaped();
  std::string error;
  std::unique_ptr<platform::View> view = platform::View::create(viewOptions.withEnvironment(), &error);
  if (!view) {
    std::fprintf(stderr, "backgammon: %s\n", error.c_str());
    return 1;
  }
  // The board and the checkers at rest are drawn from a cached picture while they stay put.
  view->cacheSceneLayersBelow(table_models::kFirstMovingLayer);
  view->attach(runtime);
  view->run(runtime);
  return 0;
}
