// The frames of the house-ads kit while it downloads the project's document
// and pictures from bg-files on loopback, decodes them and shows the banner
// and a fullscreen ad, offscreen at 1280 x 720: the longest frame (step and
// draw) of a start, the longest of the frames that show the ad (the first one
// included), and the frames on average.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>

#include "platform/ads/house_ads_kit.h"
#include "platform/app/app.h"
#include "platform/files/locations.h"
#include "platform/runtime/messages.h"
#include "platform/view/view.h"
#include "servers/backend/backend_process.h"

namespace {

// Takes the kit's messages where the bridge would.
class Sink : public platform::Behaviour, public platform::MessageReceiver {
  void onMessage(std::string_view, const std::string&) override {}
};

void HouseAdsLongestFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  const std::filesystem::path served = platform::files::findAssetsFolder() / "served";
  backend::BackendProcess files;
  if (!files.start(BG_FILES_PROGRAM, {"--root", served.string()})) {
    state.SkipWithError("bg-files did not start");
    return;
  }
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "bg-house-ads-bench";
  double longest = 0, longestShown = 0, total = 0;
  long frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(data);
    platform::AppConfig config;
    config.dataFolder = data;
    std::optional<platform::App> app(std::in_place, config);
    app->dataFolder().write("houseads/consent.json", R"({"consentVersion":1,"answer":"Obtained"})");
    platform::ViewOptions options;
    options.mode = platform::ViewOptions::Mode::Offscreen;
    auto view = platform::View::create(options);
    view->attach(app->runtime());
    platform::Runtime& runtime = app->runtime();
    // The view's first frames open the fonts and the renderer: not the kit's doing.
    for (int i = 0; i < 3; ++i) {
      runtime.step(1.0 / 60);
      view->draw(runtime);
    }
    runtime.createObjectIn(runtime.keptScene(), "Bridge").addComponent<Sink>();
    auto kit = std::make_unique<platform::ads::HouseAdsKit>(
        platform::ads::KitServices{runtime, app->messages(), app->web(), app->dataFolder(), app->urlOpener(), "en",
                                   files.url() + "/houseads.json"});
    state.ResumeTiming();
    kit->orvexInit("Bridge", "{}");
    kit->orvexCreatePlacement("Banner", 10);
    kit->orvexStartPlacementAutoReload("Banner");
    kit->orvexAddPlacementToView("Banner");
    kit->orvexCreatePlacement("Fullscreen", 3);
    kit->orvexStartPlacementAutoReload("Fullscreen");
    bool shown = false;
    int after = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (after < 30 && std::chrono::steady_clock::now() < deadline) {
      const auto begin = std::chrono::steady_clock::now();
      runtime.step(1.0 / 60);
      if (!shown && kit->orvexHasAdForPlacement("Fullscreen") && kit->bannerRect())
        shown = kit->orvexShowPlacement("Fullscreen");
      view->draw(runtime);
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
      longest = std::max(longest, ms);
      if (shown) longestShown = std::max(longestShown, ms);
      total += ms;
      ++frames;
      if (shown) ++after;
    }
    state.PauseTiming();
    if (!shown) state.SkipWithError("no fullscreen ad was shown");
    kit.reset();
    view->detach(runtime);
    view.reset();
    app.reset();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(data);
  state.counters["longest_frame_ms"] = longest;
  state.counters["longest_shown_frame_ms"] = longestShown;
  state.counters["mean_frame_ms"] = frames ? total / frames : 0;
}
BENCHMARK(HouseAdsLongestFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
