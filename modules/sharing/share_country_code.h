#pragma once
// The share-text manager's resource language code, until the share-text
// manager itself is part of the app: always "en".
#include <string>

namespace ShareModule {

struct ShareLanguageManager {
  // The resource language code of the device language ("de", "zh-rCN"); "en" for now.
  static std::string GetCountryCode();
};

}  // namespace ShareModule
