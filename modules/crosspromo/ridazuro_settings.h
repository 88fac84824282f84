#pragma once
// The cross-promotion module's settings asset "RidAzuro/RidAzuroSettings":
// where the configuration document is fetched from and which languages the
// texts are read in. Defaults when the asset is missing or broken.
#include <string>

namespace platform::files {
class Resources;
}

namespace RidAzuroModule::Logic {

class RidAzuroSettings {
 public:
  static constexpr const char* RESOURCE_DIR = "Resources";
  static constexpr const char* ASSET_NAME = "RidAzuro/RidAzuroSettings";
  static constexpr const char* RidAzuroDataAssetExtension = ".asset";

  std::string baseServerAddress = "https://crosspromo.backgammon.invalid/";
  std::string serverAppNameFolder = "backgammon/";
  std::string serverConfigFileName = "project_dev.json";
  std::string mainLanguageISOCode;
  std::string defaultBackupLanguageISOCode = "en";

  // The asset at assetName, or the defaults (logged) when it is missing or not an object;
  // a field of another type keeps its default.
  static RidAzuroSettings CreateOrLoad(const platform::files::Resources* resources, const char* resourcesDir,
                                       const char* assetName);

  // Properties: a setter stores only a value that differs.
  const std::string& BaseServerAddress() const { return baseServerAddress; }
  void BaseServerAddress(const std::string& value) { Set(baseServerAddress, value); }
  const std::string& ServerAppNameFolder() const { return serverAppNameFolder; }
  void ServerAppNameFolder(const std::string& value) { Set(serverAppNameFolder, value); }
  const std::string& ServerConfigFileName() const { return serverConfigFileName; }
  void ServerConfigFileName(const std::string& value) { Set(serverConfigFileName, value); }
  const std::string& MainLanguageISOCode() const { return mainLanguageISOCode; }
  void MainLanguageISOCode(const std::string& value) { Set(mainLanguageISOCode, value); }
  const std::string& DefaultBackupLanguageISOCode() const { return defaultBackupLanguageISOCode; }
  void DefaultBackupLanguageISOCode(const std::string& value) { Set(defaultBackupLanguageISOCode, value); }

 private:
  static void Set(std::string& field, const std::string& value) {
    if (field != value) field = value;
  }
};

}  // namespace RidAzuroModule::Logic
