#pragma once
// The sharing module's tests: an app on the real assets with an opener that
// records every link it is handed, and the device language set for the test.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "config/debug.h"
#include "config/globals.h"
#include "modules/sharing/social_script.h"
#include "platform/app/app.h"
#include "platform/files/locations.h"
#include "support/runtime_driver.h"
#include "support/temp_folder.h"

// Sets the device language (LC_ALL) for its lifetime.
class DeviceLanguage {
 public:
  explicit DeviceLanguage(const char* locale) {
    if (const char* old = std::getenv("LC_ALL")) previous_ = old;
    ::setenv("LC_ALL", locale, 1);
  }
  ~DeviceLanguage() {
    if (previous_) ::setenv("LC_ALL", previous_->c_str(), 1);
    else ::unsetenv("LC_ALL");
  }

 private:
  std::optional<std::string> previous_;
};

// A stand-in for xdg-open: appends its one argument as a line to "opened".
inline void WriteRecordingOpener(const TempFolder& folder, const std::string& name = "opener") {
  folder.write(name, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$(dirname \"$0\")/opened\"\n");
  std::filesystem::permissions(folder / name, std::filesystem::perms::owner_all);
}

// The lines the recording opener wrote, waiting (up to 5 s) until there are count of them.
inline std::vector<std::string> OpenedLinks(const TempFolder& folder, std::size_t count) {
  std::vector<std::string> lines;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  do {
    lines.clear();
    std::ifstream in(folder / "opened");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    if (lines.size() >= count) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  } while (std::chrono::steady_clock::now() < deadline);
  return lines;
}

class SharingApp : public ::testing::Test {
 protected:
  // An app whose opener is the given program (the recording one by default).
  void startApp(std::optional<std::string> opener = std::nullopt) {
    // The outside-services channel on, so the lookups' log lines can be checked.
    Globals::LOG_FREMDSDKS = true;
    Debug::OpenOutsideServiceChannels();
    WriteRecordingOpener(folder);
    platform::AppConfig config;
    config.dataFolder = folder / "data";
    config.assetsFolder = assets ? *assets : platform::files::findAssetsFolder();
    config.urlOpener = opener ? *opener : (folder / "opener").string();
    app.emplace(config);
    driver.emplace(app->runtime());
    SocialManager::SocialScript::SetHomeRuntime(&app->runtime());
  }
  SocialManager::SocialScript& service() {
    SocialManager::SocialScript* script = SocialManager::SocialScript::Instance();
    EXPECT_NE(script, nullptr);
    return *script;
  }
  std::string lastLink() {
    const auto links = OpenedLinks(folder, ++opened_);
    return links.size() >= opened_ ? links[opened_ - 1] : std::string();
  }
  void TearDown() override {
    SocialManager::SocialScript::SetHomeRuntime(nullptr);
    driver.reset();
    app.reset();
    Debug::CloseOutsideServiceChannels();
  }

  TempFolder folder;
  std::optional<std::filesystem::path> assets;
  std::optional<platform::App> app;
  std::optional<RuntimeDriver> driver;

 private:
  std::size_t opened_ = 0;
};
