#pragma once
// The bridge to our native platform plugin: the plugin object, found once
// when this starts, and the deployment's links and support address
// ("Platform/PlatformSettings.json"). Every call without a plugin does
// nothing (the volume reads -1).
#include <string>
#include <string_view>

#include "platform/device/platform_plugin.h"
#include "platform/runtime/runtime.h"

class AndroidPlatformHelper : public platform::Behaviour {
 public:
  static inline AndroidPlatformHelper* instance = nullptr;
  static inline platform::device::PlatformPlugin* plugin = nullptr;

  // Deployment links and the support address.
  std::string moreGamesGooglePlay, moreGamesAmazon, rateThisGame, makerSite, socialPage, coDeveloperSite, supportMail;

  // Opens a site through the plugin.
  void LoadSite(std::string_view url);
  void LoadMoreGamesSiteGooglePlay();
  void LoadMoreGamesSiteAmazon();
  void LoadRateThisGameSite();
  void LoadDezazUraziSite();
  void LoadDezazUraziFacebookSite();
  void LoadTarnelLabSite();
  // Opens the maker's social page through the plugin's own call.
  void OpenFacebook();
  // Opens the prepared feedback mail to the support address.
  void OpenMailbox(std::string_view versionText, std::string_view appName, std::string_view mailTemplate);
  int GetPhoneVolume();
  int GetPreviousStats(std::string_view statsKey);

  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  bool duplicate_ = false;
};
