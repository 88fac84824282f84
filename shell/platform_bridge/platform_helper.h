#pragma once
// The game's facade to the native platform plugin: web and store pages, the
// prepared feedback mail, the phone's volume and the store's name. The
// plugin exists on this platform, so the calls run through
// AndroidPlatformHelper; without a plugin they do nothing (volume -1).
#include <functional>
#include <string>
#include <string_view>

#include "platform/runtime/runtime.h"

class AndroidPlatformHelper;
class iOSPlatformHelper;

class PlatformHelper : public platform::Behaviour {
 public:
  static inline PlatformHelper* instance = nullptr;
  // The share-text manager's resource language code (wired by the app); "en" without it.
  static inline std::function<std::string()> countryCode;

  AndroidPlatformHelper* androidHelper = nullptr;
  iOSPlatformHelper* iosHelper = nullptr;  // not used
  std::string appName = "Backgammon";

  // Opens the feedback mail (the info screen's feedback button, the low-rating answer).
  static void OpenMailbox();
  // "mail_lang/<code>_strings_mail.xml".
  static std::string GetMailFileName();
  static std::string GetStoreName();
  static bool isAmazonVersion();
  static int GetPhoneVolume();
  static bool PhoneVolumeIsEnabled() { return GetPhoneVolume() > 0; }
  static std::string GetAppVersion();
  static int GetPreviousStats(std::string_view statsKey);
  static void LoadMoreGamesSite();
  static void LoadMoreGamesSiteGooglePlay();
  static void LoadMoreGamesSiteAmazon();
  static void LoadMoreGamesSiteiTunes() {}
  static void LoadDezazUraziSite();
  static void LoadDezazUraziFacebookSite();
  static void LoadTarnelLabSite();
  static void OpenFacebook();

  void awake() override;
  void onDestroy() override;

 private:
  static AndroidPlatformHelper* android();
  bool duplicate_ = false;
};
