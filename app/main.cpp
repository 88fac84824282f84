// backgammon: the game. Opens a window; --headless runs the same frames
// without one (tests and tools).
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "app/app_scenes.h"
#include "online/backend_scene.h"
#include "platform/app/app.h"
#include "platform/runtime/headless_loop.h"
#include "platform/view/view.h"
#include "shell/hub/mixer_sounds.h"
#include "table/models/table_models.h"

namespace {

constexpr const char* kUsage =
    "usage: backgammon [--phone] [--headless [--frames N] [--fast]]\n"
    "  --phone      a phone-shaped window\n"
    "  --headless   no window and no sound: run the frames only, at 60 a second,\n"
    "               until N frames have run or Ctrl+C (or SIGTERM) stops it\n"
    "  --fast       headless frames as fast as the machine runs them";

struct Options {
  bool headless = false;
  bool phone = false;
  bool fast = false;
  int frames = -1;  // headless: stop after this many frames (-1: until stopped)
};

// A whole number 0..INT_MAX written in decimal digits only.
bool parseCount(std::string_view text, int& out) {
  if (text.empty() || text.size() > 10) return false;
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value > INT_MAX) return false;
  out = static_cast<int>(value);
  return true;
}

bool parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--phone") {
      options.phone = true;
    } else if (arg == "--fast") {
      options.fast = true;
    } else if (arg == "--frames") {
      if (i + 1 >= argc || !parseCount(argv[++i], options.frames)) return false;
    } else if (arg == "--help" || arg == "-h") {
      std::puts(kUsage);
      std::exit(0);
    } else {
      return false;
    }
  }
  return true;
}

volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int) { stopRequested = 1; }

// Steps frames until the runtime quits, a stop is asked for or the frames
// are done; paced to the frame rate unless fast.
void runHeadless(platform::Runtime& runtime, int frames, bool fast) {
  std::signal(SIGINT, requestStop);
  std::signal(SIGTERM, requestStop);
  platform::HeadlessLoop loop(runtime);
  const auto frame = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(loop.frameSeconds()));
  auto next = std::chrono::steady_clock::now();
  for (long done = 0; (frames < 0 || done < frames) && !runtime.hasQuit() && !stopRequested; ++done) {
    loop.run(1);
    if (fast) continue;
    next += frame;
    std::this_thread::sleep_until(next);
  }
}

const char* environment(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

bool hasDisplay() {
  // A chosen video driver (offscreen, a test's Xvfb, ...) is left to SDL to try.
  return environment("DISPLAY") || environment("WAYLAND_DISPLAY") || environment("SDL_VIDEODRIVER");
}

// The video driver of the display the user named: a window opens there or the
// game ends; SDL never falls back to another driver that shows nothing.
std::string namedVideoDriver() {
  if (environment("SDL_VIDEODRIVER")) return {};
  if (environment("WAYLAND_DISPLAY")) return "wayland";
  if (environment("DISPLAY")) return "x11";
  return {};
}

// The display named in the environment, for the message when it cannot be opened.
std::string namedDisplay() {
  if (const char* driver = environment("SDL_VIDEODRIVER")) return std::string("SDL_VIDEODRIVER=") + driver;
  if (const char* wayland = environment("WAYLAND_DISPLAY")) return std::string("WAYLAND_DISPLAY=") + wayland;
  if (const char* x = environment("DISPLAY")) return std::string("DISPLAY=") + x;
  return {};
}

// Without a window nothing else is started: the message, then out at once
// (the video drivers' teardown after a failed start can take long).
[[noreturn]] void exitWithoutWindow(const std::string& reason) {
  std::fprintf(stderr,
               "backgammon: cannot open a window: %s\n"
               "  to run without a window use: backgammon --headless (see --help)\n",
               reason.c_str());
  std::fflush(stderr);
  std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) {
    std::fprintf(stderr, "backgammon: bad arguments\n%s\n", kUsage);
    return 2;
  }
  std::unique_ptr<platform::View> view;
  if (!options.headless) {
    if (!hasDisplay()) exitWithoutWindow("no display (DISPLAY is not set)");
    platform::ViewOptions viewOptions;
    viewOptions.title = "Backgammon";
    viewOptions.offscreenWhenNoDisplay = false;  // a window nobody sees is no game
    viewOptions.videoDriver = namedVideoDriver();
    if (options.phone) viewOptions.phoneShaped();
    std::string error;
    view = platform::View::create(viewOptions.withEnvironment(), &error);
    if (!view) exitWithoutWindow("no display (" + namedDisplay() + " cannot be opened: " + error + ")");
  }
  platform::App app;
  platform::Runtime& runtime = app.runtime();
  MixerSounds sounds(options.headless ? MixerSounds::Device::None : MixerSounds::Device::Open);
  runtime.provide<SoundOutput>(&sounds);
  app.platformPlugin().setVolume([&sounds] { return sounds.volume(); });
  RegisterAppScenes(runtime, [](platform::Scene& main) { AddBackendManager(main); });
  runtime.loadScene(0);

  if (options.headless) {
    runHeadless(runtime, options.frames, options.fast);
    return 0;
  }
  // The board and the checkers at rest are drawn from a cached picture while they stay put.
  view->cacheSceneLayersBelow(table_models::kFirstMovingLayer);
  view->attach(runtime);
  view->run(runtime);
  return 0;
}
