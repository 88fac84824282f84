#pragma once
// The version texts of the modules, each read from a packaged text resource:
// "SkarnVersion" (sharing) and "VopelNotifVersion" (notifications); the
// cross-promotion module reads "RGMVersion" with it (modules/crosspromo/rgm_version.h). A missing resource gives the
// empty text and a log line.
#include <string>

namespace platform::files {
class Resources;
}

// Reads one version resource; empty (logged as warning or on the standard channel) when missing.
std::string ReadVersionResource(const platform::files::Resources* resources, const char* name, bool warn);

namespace ShareModule::Utils::Versioning {
struct SkarnVersion {
  // The sharing module's version.
  static std::string PluginVersion(const platform::files::Resources* resources) {
    return ReadVersionResource(resources, "SkarnVersion", false);
  }
};
}  // namespace ShareModule::Utils::Versioning

namespace FacebookNotifications::Utils::Versioning {
struct FBNVersion {
  // The notifications module's version.
  static std::string PluginVersion(const platform::files::Resources* resources) {
    return ReadVersionResource(resources, "VopelNotifVersion", true);
  }
};
}  // namespace FacebookNotifications::Utils::Versioning
