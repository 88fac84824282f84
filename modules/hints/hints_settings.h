#pragma once
// The hints service's settings asset "Hints/HintsSettings" (a JSON resource)
// with the defaults used when it is missing or a value has another type.
#include <string>

namespace platform::files {
class Resources;
}

namespace HintsManager {

class HintsSettings {
 public:
  static constexpr const char* RESOURCE_DIR = "Resources";
  static constexpr const char* ASSET_NAME = "Hints/HintsSettings";
  static constexpr const char* assetExtention = ".asset";
  // Names another folder of hint documents in place of serverAddress (local play, tests).
  static constexpr const char* kServerOverride = "BG_HINTS_URL";

  // The packaged asset, or the defaults; serverAddress is BG_HINTS_URL when that is set.
  static HintsSettings Load(const platform::files::Resources* resources);

  const std::string& ServerAddress() const { return serverAddress; }
  void ServerAddress(const std::string& value) { set(serverAddress, value); }
  const std::string& HeaderFileName() const { return headerFileName; }
  void HeaderFileName(const std::string& value) { set(headerFileName, value); }
  const std::string& BaseServerAddress() const { return baseServerAddress; }
  void BaseServerAddress(const std::string& value) { set(baseServerAddress, value); }
  const std::string& ServerAppNameFolder() const { return serverAppNameFolder; }
  void ServerAppNameFolder(const std::string& value) { set(serverAppNameFolder, value); }
  const std::string& ServerConfigFileName() const { return serverConfigFileName; }
  void ServerConfigFileName(const std::string& value) { set(serverConfigFileName, value); }
  const std::string& MainLanguageISOCode() const { return mainLanguageISOCode; }
  void MainLanguageISOCode(const std::string& value) { set(mainLanguageISOCode, value); }
  const std::string& DefaultBackupLanguageISOCode() const { return defaultBackupLanguageISOCode; }
  void DefaultBackupLanguageISOCode(const std::string& value) { set(defaultBackupLanguageISOCode, value); }

 private:
  static void set(std::string& field, const std::string& value) {
    if (field != value) field = value;
  }
  // No server of our own is named: without BG_HINTS_URL the built-in and cached hints are shown.
  std::string serverAddress;
  std::string headerFileName = "hintsHeader.json";
  std::string baseServerAddress;
  std::string serverAppNameFolder;
  std::string serverConfigFileName = "project_dev.json";
  std::string mainLanguageISOCode;
  std::string defaultBackupLanguageISOCode = "en";
};

}  // namespace HintsManager
