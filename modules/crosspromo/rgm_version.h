#pragma once
// The cross-promotion module's version texts: its own packaged version
// "RGMVersion" and the version of the downloaded set in the store.
#include <string>

namespace platform {
class KeyValueStore;
}
namespace platform::files {
class Resources;
}

namespace RidAzuroModule::Utils::Versioning {

struct RGMVersion {
  // The module's version (the packaged text "RGMVersion"); empty and a warning when it is missing.
  static std::string PluginVersion(const platform::files::Resources* resources);
  // The stored "localRidAzuroVersion", or "default" when it is empty or missing.
  static std::string LocalRidAzuroVersion(const platform::KeyValueStore& store);
};

}  // namespace RidAzuroModule::Utils::Versioning
