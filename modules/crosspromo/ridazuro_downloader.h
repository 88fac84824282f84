#pragma once
// Fetches the cross-promotion configuration document and, when its version
// is new, every file it lists into the cache below the app's data folder. A
// new set is fetched into a staging folder and replaces the cache in one step
// only when every listed file came and checked out, so the cache always holds
// a whole set. A scene component of the panel's object: deactivating the
// object stops a fetch (no event is raised then).
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "modules/ads/multicast.h"
#include "platform/runtime/component.h"
#include "platform/view/image.h"

namespace platform::web {
class WebRequest;
}

namespace RidAzuroModule::Logic {

class RidAzuroDownloader : public platform::Behaviour {
 public:
  // Full paths below the app's data folder, set when a downloader wakes.
  static inline std::string REC_GAMES_FOLDER_PATH, REC_GAMES_ASSETS_PATH, REC_APPS_INFO_CONFIG_FILE_PATH;

  static constexpr const char* VERSION_KEY = "version";
  static constexpr const char* ASSETS_KEY = "assets";
  static constexpr const char* ASSETS_COMMON_KEY = "assetsCommon";
  static constexpr const char* ASSETS_ANDROID_KEY = "assetsAndroid";
  static constexpr const char* ASSETS_IOS_KEY = "assetsIOS";
  static constexpr const char* RECOMMENDED_GAMES_KEY = "RecommendedGames";
  static constexpr const char* LOCAL_DOWNLOADED_VERSION_KEY = "localRidAzuroVersion";
  static constexpr const char* TEST_MODE_SERVER_URL_ZELVO_GAMES = "https://crosspromo.backgammon.invalid/";
  static constexpr const char* TEST_MODE_SERVER_DEV_URL = "https://crosspromo-dev.backgammon.invalid/";
  static constexpr const char* TEST_MODE_SERVER_APP_NAME_FOLDER = "backgammon_test/";
  static constexpr const char* TEST_MODE_REC_CONFIG_FILE_NAME = "project_dev.json";
  // Replaces the settings' server address (local play and tests serve the set from loopback).
  static constexpr const char* kServerEnvironment = "BG_CROSSPROMO_URL";

  std::string configUrl, baseUrl, configFileName;
  std::vector<std::string> assetsToDownloadList;  // every file requested, in order; never cleared

  Multicast<> EventLoadedLocally;
  Multicast<std::string> EventFailedToDownload;
  Multicast<bool> EventAssetsDownloaded;

  // Reads the settings asset (and BG_CROSSPROMO_URL) into the three addresses; call before UpdateConfigData.
  void InitConfig();
  // Points at the test server (nothing calls it).
  void InitTestModeDezazUraziConfig();
  // The fetch, version check and file pass; subscribe to the events first, run on the panel's object.
  platform::Routine UpdateConfigData();
  // The file pass over the path arrays (or one array), in order, one file at a time, into the staging folder.
  platform::Routine StartDownloadingNewRidAzuroAssets(std::vector<std::vector<std::string>> lists);
  platform::Routine StartDownloadingNewRidAzuroAssets(std::vector<std::string> list);
  // Fetches one file, checks it and stores it in the staging folder.
  platform::Routine DownloadRidAzuroAsset(std::string url, std::string fileName);

  // Every listed file was fetched, checked and stored in this pass (and the list is not empty).
  bool downloadWasSuccesful() const;
  // The remote version differs from the stored one, or the cached set is gone or unreadable.
  bool checkNewVersion(const std::string& remoteVersion) const;
  // A decoded picture, not the decoder's placeholder, within the side limit.
  static bool textureIsValid(const platform::Image& image);

  // Writers: the configuration document (compact form) in the module folder; a picture (PNG)
  // or a document (compact form) at a path below the data folder.
  bool saveMainRidAzuroConfigToFile(const nlohmann::json& node) const;
  bool saveGameIconPictureToFile(const platform::Image& image, const std::string& path) const;
  bool saveAppsInfoConfigToFile(const nlohmann::json& node, const std::string& path) const;

  void awake() override;
  void onDisable() override;

 private:
  struct Answer;
  // GETs url (at most mostBytes) and waits for the answer.
  platform::Routine Fetch(std::string url, std::size_t mostBytes, std::shared_ptr<Answer> answer);
  void Store(const std::string& fileName);

  std::shared_ptr<platform::web::WebRequest> request_;
  std::size_t listedThisPass_ = 0;  // entries of this pass
  std::size_t storedThisPass_ = 0;  // of them fetched, checked and stored
};

}  // namespace RidAzuroModule::Logic
