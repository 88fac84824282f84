/*
 * Two lookups without state: one reads a packaged resource, the other the key-value store, where
 * an empty stored text is treated the same as a missing key.
 */
#include "modules/crosspromo/rgm_version.h"

#include "modules/sharing/version_readers.h"
#include "platform/base/key_value_store.h"

namespace RidAzuroModule::Utils::Versioning {

std::string RGMVersion::PluginVersion(const platform::files::Resources* resources) {
  return ReadVersionResource(resources, "RGMVersion", true);
}

std::string RGMVersion::LocalRidAzuroVersion(const platform::KeyValueStore& store) {
  const std::string version = store.getString("localRidAzuroVersion", "");
  return version.empty() ? "default" : version;
}

}  // namespace RidAzuroModule::Utils::Versioning
