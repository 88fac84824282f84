// backgammon: the game.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/app/app.h"
#include "platform/runtime/headless_loop.h"
#include "shell/hub/app_scenes.h"

namespace {

struct Options {
  bool headless = false;
  long frames = -1;  // headless: stop after this many frames (-1: until quit)
};

bool parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--frames" && i + 1 < argc) {
      char* end = nullptr;
      options.frames = std::strtol(argv[++i], &end, 10);
      if (*end || options.frames < 0) return false;
    } else if (arg == "--help" || arg == "-h") {
      std::puts("usage: backgammon [--headless [--frames N]]");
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
  RegisterAppScenes(app.runtime());
  app.runtime().loadScene(0);
  platform::HeadlessLoop loop(app.runtime());
  if (options.frames >= 0) loop.run(static_cast<int>(options.frames));
  else while (!app.runtime().hasQuit()) loop.run(60);
  return 0;
}
