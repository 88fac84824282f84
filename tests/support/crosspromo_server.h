#pragma once
// The real bg-files serving a cross-promotion set from a fresh folder on a
// free loopback port, with its request log, and one run of the app's
// recommended-apps panel on a data folder: a runtime with the panel on a
// canvas, stepped with real time passing until its fetch has ended.
// Targets that use it link bg_app and backend_server and define BG_FILES_PROGRAM.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "modules/crosspromo/rec_info_holder_script.h"
#include "modules/crosspromo/ridazuro_panel.h"
#include "modules/crosspromo/ridazuro_panel_layout.h"
#include "modules/crosspromo/ridazuro_parser.h"
#include "platform/app/app.h"
#include "platform/files/locations.h"
#include "platform/runtime/headless_loop.h"
#include "platform/view/image.h"
#include "servers/backend/backend_process.h"
#include "shell/ui/ui_kit.h"
#include "support/temp_folder.h"

class CrossPromoServer {
 public:
  using Json = nlohmann::json;
  static constexpr const char* kApp = "backgammon/";

  // Starts bg-files on the folder (answers held back delayMs); false when it did not start.
  bool start(int delayMs = 0) {
    return process_.start(BG_FILES_PROGRAM, {"--root", folder_.path().string(), "--log", log().string(), "--delay-ms",
                                             std::to_string(delayMs)});
  }
  void stop() { process_.stop(); }
  std::string base() const { return process_.url() + "/"; }
  const TempFolder& folder() const { return folder_; }
  std::filesystem::path log() const { return logs_ / "requests.log"; }
  // The paths asked for so far, in order (the log is written after each answer is sent).
  std::vector<std::string> requests(std::size_t atLeast = 0) const {
    std::vector<std::string> paths;
    for (int attempt = 0; attempt < 200; ++attempt) {
      paths.clear();
      std::ifstream in(log());
      for (std::string method, path, status, bytes; in >> method >> path >> status >> bytes;) paths.push_back(path);
      if (paths.size() >= atLeast) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return paths;
  }
  void clearLog() const { std::ofstream(log(), std::ios::trunc); }

  // A picture of the size in one colour, served at path.
  void picture(const std::string& path, int width, int height, platform::Color color) const {
    std::filesystem::create_directories((folder_ / path).parent_path());
    platform::Image(width, height, color).savePng((folder_ / path).string());
  }
  void text(const std::string& path, const std::string& body) const { folder_.write(path, body); }
  // The configuration document "backgammon/project.json" with its version and lists.
  void config(const std::string& version, const std::vector<std::string>& common,
              const std::vector<std::string>& android) const {
    text(std::string(kApp) + "project.json",
         Json{{"version", version}, {"assets", common}, {"assetsCommon", common}, {"assetsAndroid", android}}.dump());
  }
  // A recommendation document: three apps named prefix + 1..3 with their icons and the rate settings.
  static Json document(const std::string& prefix,
                       const Json& conditions = {{"appOpens", 3}, {"activeMins", 1.5}, {"retention", 3}},
                       bool force = false, int minStars = 4) {
    Json apps = Json::object();
    for (int i = 1; i <= 3; ++i) {
      const std::string key = "app" + std::to_string(i);
      apps[key] = {{"appName", {{"en", prefix + std::to_string(i)}, {"de", prefix + std::to_string(i) + " DE"}}},
                   {"imgFileNameNormal", "icon" + std::to_string(i) + ".png"},
                   {"imgFileNameSelected", "icon" + std::to_string(i) + "s.png"},
                   {"androidStoreUrl", "https://play.example.org/" + key}};
    }
    apps["title"] = {{"en", prefix}};
    return {{"RecommendedGames", apps},
            {"RateThisGame",
             {{"active", true},
              {"Config",
               {{"imgStarEmptyFileName", "star0.png"},
                {"imgStarFullFileName", "star1.png"},
                {"force", force},
                {"minStars", minStars},
                {"androidStoreUrl", "https://play.example.org/rate"},
                {"Conditions", conditions}}},
              {"Title", {{"en", "Rate " + prefix}}},
              {"Rate", {{"en", "Send"}}},
              {"ThankYou", {{"en", "Thanks " + prefix}}}}}};
  }
  // The pictures of document() and the lists that name them, the document under docName.
  std::vector<std::string> set(const std::string& prefix, const Json& doc, const std::string& docName = "recs.json",
                               platform::Color color = platform::Color::hex(0x356352)) const {
    std::vector<std::string> pictures;
    for (const char* name :
         {"icon1.png", "icon1s.png", "icon2.png", "icon2s.png", "icon3.png", "icon3s.png", "star0.png", "star1.png"}) {
      picture(std::string(kApp) + prefix + "/" + name, 64, 64, color);
      pictures.push_back(std::string(kApp) + prefix + "/" + name);
    }
    text(std::string(kApp) + prefix + "/" + docName, doc.dump());
    pictures.push_back(std::string(kApp) + prefix + "/" + docName);
    return pictures;
  }
  // Serves version with the set of prefix (all files in "assetsAndroid").
  void serve(const std::string& version, const std::string& prefix, const Json& doc) const {
    config(version, {}, set(prefix, doc));
  }

 private:
  TempFolder folder_;
  TempFolder logs_;
  backend::BackendProcess process_;
};

// One run of the app with the panel: a fresh runtime on the data folder.
class CrossPromoRun {
 public:
  static constexpr const char* kScene = "CrossPromoTest";
  // serverBase: where BG_CROSSPROMO_URL points (empty: a closed loopback port).
  CrossPromoRun(const std::filesystem::path& data, const std::string& serverBase) {
    setenv("BG_CROSSPROMO_URL", serverBase.empty() ? "http://127.0.0.1:9/" : serverBase.c_str(), 1);
    RidAzuroModule::GUI::RidAzuroPanel::NewRun();
    platform::AppConfig config;
    config.dataFolder = data;
    config.assetsFolder = platform::files::findAssetsFolder();
    config.urlOpener = "true";
    app.emplace(config);
    app->runtime().registerScene(kScene, [this](platform::Scene& scene) {
      platform::SceneObject& canvas = ui::ScreenRoot(scene, "Canvas", 10);
      panelObject = &RidAzuroModule::GUI::BuildRidAzuroPanel(canvas);
    });
    loop.emplace(app->runtime(), 1.0 / 60);
    app->runtime().loadScene(kScene);
    loop->run(2);
  }
  ~CrossPromoRun() {
    loop.reset();
    app.reset();
    unsetenv("BG_CROSSPROMO_URL");
  }
  RidAzuroModule::GUI::RidAzuroPanel& panel() {
    return *panelObject->getComponent<RidAzuroModule::GUI::RidAzuroPanel>();
  }
  RidAzuroModule::Logic::RecInfoHolderScript& holder() {
    return *RidAzuroModule::Logic::RecInfoHolderScript::Instance(app->runtime());
  }
  // Steps frames with real time passing for the network until the condition holds (at most 20 s).
  bool runReal(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      loop->run(1);
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return true;
  }
  bool fetchEnded() {
    return runReal([this] { return panel().FetchEnded() || !panelObject->activeSelf(); });
  }
  // The set a start would show, read as the panel reads it.
  std::optional<RidAzuroModule::Logic::RecommendedGames> remoteSet() {
    const RidAzuroModule::Logic::ParserSources sources{&app->dataFolder(), &app->resources(), &app->store()};
    const RidAzuroModule::Logic::RidAzuroParser parser({}, "en", sources);
    return parser.GetRecommendedGames(RidAzuroModule::Logic::RecommendedGames::versionTypeRidAzuro::REMOTE_REC_GAMES);
  }
  std::string storedVersion() { return app->store().getString("localRidAzuroVersion", ""); }
  // The name shown for app i (1..3), or "" when its panel is hidden.
  std::string shownName(int i) {
    RidAzuroModule::GUI::RecAppPanel* apps[] = {panel().appPanel1.get(), panel().appPanel2.get(),
                                                panel().appPanel3.get()};
    auto* app = apps[i - 1];
    return app && app->object().activeSelf() && app->appNameLabel.get() ? app->appNameLabel->text() : "";
  }

  std::optional<platform::App> app;
  std::optional<platform::HeadlessLoop> loop;
  platform::SceneObject* panelObject = nullptr;
};
