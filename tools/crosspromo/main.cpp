// bg-crosspromo: runs the game's cross-promotion downloader and parser on a
// data folder, as a start of the game would, and prints the set the panel
// would show: to check a document before it is served. The last line is
// "set <remote|default> version <v> apps <n>" (n: apps the panel shows).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "modules/crosspromo/rec_app_panel.h"
#include "modules/crosspromo/ridazuro_downloader.h"
#include "modules/crosspromo/ridazuro_parser.h"
#include "platform/app/app.h"
#include "platform/files/locations.h"
#include "platform/runtime/headless_loop.h"
#include "platform/runtime/scene_object.h"

namespace {

const char* const kUsage =
    "usage: bg-crosspromo --data DIR (--server URL | --offline) [--language CODE]\n"
    "  --data DIR        the data folder whose cache is used and filled\n"
    "  --server URL      the file server's base address (https, or http on loopback)\n"
    "  --offline         fetch nothing: the cached or the built-in set\n"
    "  --language CODE   the texts' language (default en)\n";

using RidAzuroModule::Logic::RecommendedGames;

}  // namespace

int main(int argc, char** argv) {
  std::string data, server, language = "en";
  bool offline = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--data" && hasValue) data = argv[++i];
    else if (arg == "--server" && hasValue) server = argv[++i];
    else if (arg == "--language" && hasValue) language = argv[++i];
    else if (arg == "--offline") offline = true;
    else if (arg == "--help" || arg == "-h") return std::fputs(kUsage, stdout), 0;
    else return std::fprintf(stderr, "bg-crosspromo: bad argument %s\n%s", arg.c_str(), kUsage), 2;
  }
  if (data.empty() || offline == !server.empty()) return std::fputs(kUsage, stderr), 2;

  platform::AppConfig config;
  config.dataFolder = data;
  config.assetsFolder = platform::files::findAssetsFolder();
  config.urlOpener = "true";
  platform::App app(config);
  platform::HeadlessLoop loop(app.runtime(), 1.0 / 60);
  if (!offline) {
    setenv(RidAzuroModule::Logic::RidAzuroDownloader::kServerEnvironment, server.c_str(), 1);
    platform::SceneObject& object = app.runtime().createObject("RidAzuroDownloader");
    auto& downloader = object.addComponent<RidAzuroModule::Logic::RidAzuroDownloader>();
    downloader.InitConfig();
    std::string outcome;
    downloader.EventLoadedLocally.add([&] { outcome = "same version, nothing fetched"; });
    downloader.EventFailedToDownload.add([&](const std::string& reason) { outcome = "failed: " + reason; });
    downloader.EventAssetsDownloaded.add([&](bool ok) { outcome = ok ? "fetched a new set" : "fetch incomplete"; });
    downloader.startRoutine(downloader.UpdateConfigData());
    std::printf("config %s\n", downloader.configUrl.c_str());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (outcome.empty() && std::chrono::steady_clock::now() < deadline) {
      loop.run(1);
      app.web().wait(20);
    }
    std::printf("fetch %s\n", outcome.empty() ? "timed out" : outcome.c_str());
  }

  const RidAzuroModule::Logic::ParserSources sources{&app.dataFolder(), &app.resources(), &app.store()};
  const auto settings = RidAzuroModule::Logic::RidAzuroSettings::CreateOrLoad(
      &app.resources(), RidAzuroModule::Logic::RidAzuroSettings::RESOURCE_DIR,
      RidAzuroModule::Logic::RidAzuroSettings::ASSET_NAME);
  const RidAzuroModule::Logic::RidAzuroParser parser(settings, language, sources);
  std::optional<RecommendedGames> set =
      parser.GetRecommendedGames(RecommendedGames::versionTypeRidAzuro::REMOTE_REC_GAMES);
  if (!set || !set->Usable())
    set = parser.GetRecommendedGames(RecommendedGames::versionTypeRidAzuro::DEFAULT_REC_GAMES);
  const bool remote = set && set->versionType == RecommendedGames::versionTypeRidAzuro::REMOTE_REC_GAMES;
  int shown = 0;
  if (set && set->Usable()) {
    std::printf("title %s\n", set->title.c_str());
    for (int i = 0; i < 3; ++i) {
      const auto& item = set->app(i);
      const bool ok = RidAzuroModule::GUI::RecAppPanel::Validate(item);
      shown += ok;
      std::printf("app%d %s | %s | icons %s | %s\n", i + 1, item.appName.c_str(),
                  item.storeUrl.empty() ? "(no https store address)" : item.storeUrl.c_str(),
                  RecommendedGames::HasBothImages(item) ? "ok" : "missing", ok ? "shown" : "hidden");
    }
    std::printf("rate active %d force %d launches %d seconds %.0f stars %d retention %d url %s\n", set->rtgActive,
                set->rtgForce, set->rtgMinLaunches, double(set->rtgMinSecs), set->rtgMinStars, set->rtgRetention,
                set->rtgUrl.c_str());
    std::printf("rate texts \"%s\" \"%s\" \"%s\" stars %s\n", set->rtgTitleText.c_str(), set->rtgButtonText.c_str(),
                set->rtgThankYouText.c_str(),
                set->starEmptyImage.empty() || set->starFullImage.empty() ? "drawn" : "from the set");
  } else {
    std::printf("no usable set: the panel stays hidden\n");
  }
  std::printf("set %s version %s apps %d\n", remote ? "remote" : "default", set ? set->version.c_str() : "default",
              shown);
  return set && set->Usable() ? 0 : 1;
}
