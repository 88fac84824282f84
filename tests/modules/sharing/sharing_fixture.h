#pragma once
// The sharing module's tests: an app on the real assets with an opener that
// records every link it is handed, and the device language set for the test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "config/debug.h"
#include "config/globals.h"
#include "modules/sharing/social_script.h"
#include "platform/app/app.h"
#include "platform/files/locations.h"
#include "support/recording_opener.h"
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
