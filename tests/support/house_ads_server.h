#pragma once
// The real bg-files program serving a fresh folder on a free loopback port,
// with helpers that write a house-ads document and its PNG pictures there.
// Targets that use it link backend_server (the process helper) and define
// BG_FILES_PROGRAM.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "platform/view/image.h"
#include "servers/backend/backend_process.h"
#include "support/temp_folder.h"

class HouseAdsServer {
 public:
  using Json = nlohmann::json;

  // Starts bg-files on the folder; false when it did not start.
  bool start() { return process_.start(BG_FILES_PROGRAM, {"--root", folder_.path().string()}); }
  std::string url(const std::string& path = "houseads.json") const { return process_.url() + "/" + path; }
  const TempFolder& folder() const { return folder_; }

  // A picture of the size in one colour, as PNG.
  void picture(const std::string& path, int width, int height, platform::Color color) const {
    std::filesystem::create_directories((folder_ / path).parent_path());
    platform::Image(width, height, color).savePng((folder_ / path).string());
  }
  void document(const Json& json) const { folder_.write("houseads.json", json.dump()); }
  void documentText(const std::string& text) const { folder_.write("houseads.json", text); }

  // A document with one banner and one fullscreen ad, their pictures written.
  static Json ad(const std::string& id, const std::string& placement, const std::string& picture) {
    return {
        {"id", id},    {"placement", placement},   {"picture", picture},     {"target", "https://example.org/" + id},
        {"weight", 1}, {"firstDay", "2020-01-01"}, {"lastDay", "2099-12-31"}};
  }
  Json standardDocument(int refreshSeconds = 30, int minimumInterval = 60, int perRun = 3, int perDay = 5) const {
    picture("pictures/banner.png", 728, 90, platform::Color::hex(0x356352));
    picture("pictures/fullscreen.png", 1280, 720, platform::Color::hex(0xA8322A));
    return {{"version", 1},
            {"consentVersion", 1},
            {"rules",
             {{"banner", {{"refreshSeconds", refreshSeconds}}},
              {"fullscreen",
               {{"minimumIntervalSeconds", minimumInterval}, {"mostPerRun", perRun}, {"mostPerDay", perDay}}}}},
            {"ads", Json::array({ad("banner-one", "banner", "pictures/banner.png"),
                                 ad("fullscreen-one", "fullscreen", "pictures/fullscreen.png")})}};
  }

 private:
  TempFolder folder_;
  backend::BackendProcess process_;
};
