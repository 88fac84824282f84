#pragma once
// The iOS counterpart of the platform bridge: empty stubs.
#include <string>
#include <string_view>

class iOSPlatformHelper {
 public:
  static inline iOSPlatformHelper* instance = nullptr;
  std::string supportMail;

  void LoadSite(std::string_view) {}
  void OpenMailbox(std::string_view, std::string_view, std::string_view) {}
  std::string GetAppVersion() const { return {}; }
  int GetPhoneVolume() const { return -1; }
  int GetPreviousStats(std::string_view) const { return 0; }
};
