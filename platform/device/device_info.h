#pragma once
// What the program knows about the device: its language (from the locale
// environment: LC_ALL, then LC_MESSAGES, then LANG), a device id generated
// once and kept in the settings store, the platform name and the app version.
#include <string>

namespace platform::store {
class SettingsStore;
}

namespace platform::device {

class DeviceInfo {
 public:
  static constexpr const char* kDeviceIdKey = "platform.deviceUniqueIdentifier";

  DeviceInfo(store::SettingsStore& store, std::string appVersion);

  // The locale as set ("de_DE.UTF-8"); "C" when none is set.
  static std::string locale();
  // The language code of the locale in lower case ("de"); "en" for C and POSIX.
  static std::string languageCode();
  // The English name of that language ("German", "Portuguese"); "Unknown" when not known.
  // Chinese is "ChineseTraditional" for the regions TW, HK and MO, "ChineseSimplified" for CN
  // and SG, otherwise "Chinese".
  static std::string languageName();
  // The device's name (the host name); "Unknown" when it has none.
  static std::string deviceName();

  // 32 lower-case hex digits, made on first use and saved.
  std::string deviceId();
  static std::string platformName() { return "other"; }
  const std::string& appVersion() const { return appVersion_; }

 private:
  store::SettingsStore& store_;
  std::string appVersion_;
};

}  // namespace platform::device
