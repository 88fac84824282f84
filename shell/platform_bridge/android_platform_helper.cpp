/*
 * Holds the link to the native plugin and the deployment's addresses for the whole app. awake
 * claims the single instance and reads the addresses, start fetches the plugin, and from then on
 * each Load call passes a stored address through LoadSite.
 */
#include "shell/platform_bridge/android_platform_helper.h"

#include <nlohmann/json.hpp>

#include "config/debug.h"
#include "platform/files/resources.h"
#include "shell/hub/single_instance.h"

void AndroidPlatformHelper::awake() {
  if (!ClaimSingleInstance(instance, this)) {
    // A duplicate reads no settings, and the flag keeps its start from fetching the plugin.
    duplicate_ = true;
    return;
  }
  auto* resources = runtime().service<platform::files::Resources>();
  const auto settings = resources ? resources->readJson("Platform/PlatformSettings") : std::nullopt;
  // Missing or malformed settings leave every address empty.
  if (!settings || !settings->is_object()) return;
  // A missing key gives an empty string; a key that is present must hold a string, as value()
  // converts it.
  const auto text = [&](const char* key) { return settings->value(key, std::string()); };
  moreGamesGooglePlay = text("moreGamesGooglePlay");
  moreGamesAmazon = text("moreGamesAmazon");
  rateThisGame = text("rateThisGame");
  makerSite = text("makerSite");
  socialPage = text("socialPage");
  coDeveloperSite = text("coDeveloperSite");
  supportMail = text("supportMail");
}

void AndroidPlatformHelper::start() {
  if (duplicate_ || plugin) return;
  plugin = runtime().service<platform::device::PlatformPlugin>();
}

void AndroidPlatformHelper::onDestroy() {
  // The plugin pointer is static, so only the owning instance may clear it; a duplicate going away
  // must not cut off the living bridge.
  if (instance != this) return;
  instance = nullptr;
  plugin = nullptr;
}

void AndroidPlatformHelper::LoadSite(std::string_view url) {
  if (plugin) plugin->loadSite(url);
}

void AndroidPlatformHelper::LoadMoreGamesSiteGooglePlay() {
  Debug::Log("LoadMoreGamesSite");
  LoadSite(moreGamesGooglePlay);
}
void AndroidPlatformHelper::LoadMoreGamesSiteAmazon() { LoadSite(moreGamesAmazon); }
void AndroidPlatformHelper::LoadRateThisGameSite() { LoadSite(rateThisGame); }
void AndroidPlatformHelper::LoadDezazUraziSite() { LoadSite(makerSite); }
void AndroidPlatformHelper::LoadDezazUraziFacebookSite() { LoadSite(socialPage); }
void AndroidPlatformHelper::LoadTarnelLabSite() { LoadSite(coDeveloperSite); }

void AndroidPlatformHelper::OpenFacebook() {
  if (plugin) plugin->openDezazUraziFacebook();
}

void AndroidPlatformHelper::OpenMailbox(std::string_view versionText, std::string_view appName,
                                        std::string_view mailTemplate) {
  // The plugin takes the template first and the support address third, unlike the order of this
  // method's own parameters.
  if (plugin) plugin->openMailbox(mailTemplate, versionText, supportMail, appName);
}

int AndroidPlatformHelper::GetPhoneVolume() { return plugin ? plugin->getCurrentVolumeInfo() : -1; }

int AndroidPlatformHelper::GetPreviousStats(std::string_view statsKey) {
  if (plugin)
    Debug::LogFormat("AndroidPlatformHelper: GetPreviousStats: statsKey: {0}, prevStatsValue: {1}", statsKey, 0);
  return 0;
}
