/*
 * Runs the update as a chain of coroutines. InitConfig builds the addresses; UpdateConfigData
 * fetches the configuration, compares versions and hands the lists to the file pass, which awaits
 * one file at a time. Each accepted file goes into the staging folder and raises a counter, and
 * when that counter equals the number of listed entries the staging folder takes the cache's
 * place. The outcome is told through the three events. The request handle and the counters are
 * members, so one downloader can run only one pass at a time.
 */
#include "modules/crosspromo/ridazuro_downloader.h"

#include <cstdlib>
#include <span>

#include "config/debug.h"
#include "modules/crosspromo/compact_form.h"
#include "modules/crosspromo/config_document.h"
#include "modules/crosspromo/crosspromo_rules.h"
#include "modules/crosspromo/ridazuro_paths.h"
#include "modules/crosspromo/ridazuro_settings.h"
#include "platform/files/data_folder.h"
#include "platform/files/resources.h"
#include "platform/runtime/runtime.h"
#include "platform/store/settings_store.h"
#include "platform/web/url_for_log.h"
#include "platform/web/web_client.h"

namespace RidAzuroModule::Logic {
namespace {

using Json = nlohmann::json;

bool EndsWith(const std::string& text, std::string_view end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The text after the last "/" (the whole path when it has none).
std::string FileNameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// An empty address stays empty instead of turning into a lone "/".
std::string WithSlash(std::string address) {
  if (!address.empty() && address.back() != '/') address.push_back('/');
  return address;
}

}  // namespace

// Shared by the waiting coroutine and the web callback; whichever lets go last frees it, so a late
// callback still writes into live memory.
struct RidAzuroDownloader::Answer {
  bool done = false;
  platform::web::WebResponse response;
};

void RidAzuroDownloader::awake() {
  const auto* data = runtime().service<platform::files::DataFolder>();
  const std::string root = data ? data->root().string() : std::string();
  REC_GAMES_FOLDER_PATH = root + "/" + Paths::kFolder;
  REC_GAMES_ASSETS_PATH = REC_GAMES_FOLDER_PATH + "Assets/";
  REC_APPS_INFO_CONFIG_FILE_PATH = REC_GAMES_ASSETS_PATH + Paths::kInfoConfigName;
  // A pass that a crash or a stop cut short leaves its staging folder: it goes.
  if (data && data->exists(Paths::kStaging)) data->removeFolder(Paths::kStaging);
}

void RidAzuroDownloader::onDisable() {
  // request_ is set only while a Fetch is waiting, so a finished request is not cancelled here.
  if (request_)
    if (auto* web = runtime().service<platform::web::WebClient>()) web->cancel(request_);
  request_.reset();
}

void RidAzuroDownloader::InitConfig() {
  const RidAzuroSettings settings = RidAzuroSettings::CreateOrLoad(
      runtime().service<platform::files::Resources>(), RidAzuroSettings::RESOURCE_DIR, RidAzuroSettings::ASSET_NAME);
  std::string base = settings.baseServerAddress;
  // A variable that is set but empty is ignored and the settings' address stays.
  if (const char* server = std::getenv(kServerEnvironment); server && *server) base = server;
  base = WithSlash(base);
  // The app folder is joined as it stands, so it must bring its own "/". baseUrl leaves that
  // folder out, so listed paths are relative to the server's root.
  configUrl = base + settings.serverAppNameFolder + settings.serverConfigFileName;
  baseUrl = base;
  configFileName = settings.serverConfigFileName;
}

void RidAzuroDownloader::InitTestModeDezazUraziConfig() {
  configUrl = std::string(TEST_MODE_SERVER_DEV_URL) + TEST_MODE_SERVER_APP_NAME_FOLDER + TEST_MODE_REC_CONFIG_FILE_NAME;
  baseUrl = TEST_MODE_SERVER_DEV_URL;
  configFileName = TEST_MODE_REC_CONFIG_FILE_NAME;
}

// The parameters are taken by value because the coroutine goes on after the caller's temporaries
// are gone.
platform::Routine RidAzuroDownloader::Fetch(std::string url, std::size_t mostBytes, std::shared_ptr<Answer> answer) {
  auto* web = runtime().service<platform::web::WebClient>();
  // A refusal fills the same Answer as a failed request, so callers find the error text in one
  // place.
  if (!CrossPromoRules::IsFetchableUrl(url) || !web) {
    answer->done = true;
    answer->response.error = web ? "refused address (https, or http from a loopback address only)" : "no web client";
    co_return;
  }
  platform::web::WebOptions options;
  options.maxBodyBytes = mostBytes;
  request_ = web->get(
      url,
      [answer](const platform::web::WebResponse& response) {
        answer->response = response;
        // Set after the response is copied, because the wait below ends on this flag.
        answer->done = true;
      },
      options);
  auto arrived = [answer] { return answer->done; };
  co_await platform::until(arrived);
  request_.reset();
}

platform::Routine RidAzuroDownloader::UpdateConfigData() {
  auto* data = runtime().service<platform::files::DataFolder>();
  auto* store = runtime().service<platform::store::SettingsStore>();
  auto answer = std::make_shared<Answer>();
  co_await Fetch(configUrl, CrossPromoRules::kMostDocumentBytes, answer);
  std::string reason;
  std::optional<ConfigDocument> config;
  if (answer->response.ok) config = ConfigDocument::Read(answer->response.body, &reason);
  else reason = answer->response.error;
  if (!config) {
    Debug::LogWarningFormat("RidAzuro: the configuration could not be fetched: {0}", reason);
    if (!EventFailedToDownload.empty()) EventFailedToDownload("Error downloading JSON, " + reason);
    co_return;
  }
  // Written before the version check, so the saved configuration is refreshed even when no files
  // are fetched.
  saveMainRidAzuroConfigToFile(config->document);
  const std::string remoteVersion = config->version;
  const std::size_t assetCount = config->assetCount;
  std::vector<std::vector<std::string>> lists = std::move(config->lists);
  Debug::LogFormat("RemoteVersion: {0}, RemoteAssetsNumber: {1}", remoteVersion, assetCount);
  if (!checkNewVersion(remoteVersion)) {
    Debug::LogFormat("{0} version is the latest, not needed update", remoteVersion);
    if (!EventLoadedLocally.empty()) EventLoadedLocally();
    co_return;
  }
  Debug::LogFormat("Rec Games assets should be updated to: {0} version", remoteVersion);
  co_await StartDownloadingNewRidAzuroAssets(std::move(lists));
  bool success = downloadWasSuccesful();
  if (data) {
    // Without a data folder nothing was stored, so success is already false and skipping this
    // block changes nothing.
    if (success && !data->replaceFolder(Paths::kStaging, Paths::kAssets)) {
      Debug::LogWarningFormat("RidAzuro: the new set could not replace the cache; the old one stays");
      success = false;
    }
    if (!success) data->removeFolder(Paths::kStaging);
  }
  // With no subscriber the new files are in place but the stored version stays as it was, which is
  // why subscribing comes first.
  if (EventAssetsDownloaded.empty()) co_return;
  if (store) {
    // A failed pass for "1.4" stores "1.4-dirty", which differs from "1.4", so the next check
    // fetches the set again.
    store->setString(LOCAL_DOWNLOADED_VERSION_KEY, success ? remoteVersion : remoteVersion + "-dirty");
    store->save();
  }
  // Raised after the save, so a handler that reads the stored version sees the new one.
  EventAssetsDownloaded(success);
}

platform::Routine RidAzuroDownloader::StartDownloadingNewRidAzuroAssets(std::vector<std::vector<std::string>> lists) {
  listedThisPass_ = storedThisPass_ = 0;
  if (auto* data = runtime().service<platform::files::DataFolder>()) {
    // Removed first so that files left by an earlier pass cannot end up in the new set.
    data->removeFolder(Paths::kStaging);
    data->makeFolder(Paths::kStaging);
  }
  std::size_t listed = 0;
  for (const auto& list : lists) listed += list.size();
  // Set before the limit check: with 20 and 15 entries, 35 are listed and none is stored, so the
  // pass counts as failed.
  listedThisPass_ = listed;
  if (listed > CrossPromoRules::kMostListedFiles) {
    Debug::LogWarningFormat("RidAzuro: {0} files listed, at most {1} are fetched in a pass; none is", listed,
                            CrossPromoRules::kMostListedFiles);
    for (const auto& list : lists)
      for (const std::string& path : list) assetsToDownloadList.push_back(FileNameOf(path));
    co_return;
  }
  for (const auto& list : lists) {
    for (const std::string& path : list) {
      Debug::LogFormat("Assets: {0}", path);
      const std::string fileName = FileNameOf(path);
      assetsToDownloadList.push_back(fileName);
      // The whole path is checked, not just the file name. A skipped entry still counts as listed,
      // so a single one keeps the old cache in use.
      if (!CrossPromoRules::IsPlainRelativeName(path)) {
        Debug::LogFormat("Uncorrect file: {0}", path);
        continue;
      }
      // Fetched by its full path but stored by file name: "icons/a.png" becomes "a.png" in the
      // staging folder.
      co_await DownloadRidAzuroAsset(baseUrl + path, fileName);
    }
  }
}

platform::Routine RidAzuroDownloader::StartDownloadingNewRidAzuroAssets(std::vector<std::string> list) {
  std::vector<std::vector<std::string>> lists;
  lists.push_back(std::move(list));
  co_await StartDownloadingNewRidAzuroAssets(std::move(lists));
}

platform::Routine RidAzuroDownloader::DownloadRidAzuroAsset(std::string url, std::string fileName) {
  auto* data = runtime().service<platform::files::DataFolder>();
  const bool png = EndsWith(fileName, ".png"), json = EndsWith(fileName, ".json");
  auto answer = std::make_shared<Answer>();
  // The type decides the size limit before the request; a file that is neither picture nor
  // document is fetched under the document limit and refused at the end.
  co_await Fetch(url, png ? CrossPromoRules::kMostImageBytes : CrossPromoRules::kMostDocumentBytes, answer);
  if (!answer->response.ok) {
    Debug::LogFormat("Error downloading file: {0} : {1}", fileName, answer->response.error);
    co_return;
  }
  const std::string& body = answer->response.body;
  if (png) {
    // Decoded only to check it; the bytes written below are the ones that arrived. A picture that
    // fails the check drops to the last log line and is not counted.
    const platform::Image image =
        platform::Image::fromPngBytes(std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
    if (textureIsValid(image)) {
      Debug::LogFormat("{0} ends with png ", fileName);
      if (data && data->write(std::string(Paths::kStaging) + fileName, body)) Store(fileName);
      co_return;
    }
  } else if (json) {
    Debug::LogFormat("{0}: ends with json", fileName);
    std::string reason;
    const std::optional<Json> document = CompactForm::ParseText(body, CrossPromoRules::kMostDocumentBytes, &reason);
    if (document && document->is_object()) {
      // Whatever its listed name, a document is written under the one name kInfoConfigName, in
      // compact form instead of the fetched text.
      if (saveAppsInfoConfigToFile(*document, std::string(Paths::kStaging) + Paths::kInfoConfigName)) Store(fileName);
      co_return;
    }
    Debug::LogWarningFormat("RidAzuro: {0} is not a document ({1})", fileName, reason);
    co_return;
  }
  Debug::LogFormat("Uncorrect file: {0}", fileName);
}

// Only counts; the name is not used. Call it once per entry, after the write succeeded, or the
// comparison in downloadWasSuccesful no longer holds.
void RidAzuroDownloader::Store(const std::string&) { ++storedThisPass_; }

bool RidAzuroDownloader::downloadWasSuccesful() const {
  // Counted per entry, so a refused entry is not covered by another of the same file name.
  return !assetsToDownloadList.empty() && listedThisPass_ > 0 && storedThisPass_ == listedThisPass_;
}

bool RidAzuroDownloader::checkNewVersion(const std::string& remoteVersion) const {
  const auto* store = runtime().service<platform::store::SettingsStore>();
  const std::string local = store ? store->getString(LOCAL_DOWNLOADED_VERSION_KEY, "") : std::string();
  Debug::LogFormat("Remote Version; {0}; Local Version: {1}", remoteVersion, local);
  // An empty remote version equals a missing stored one, so in that case the cached document
  // decides.
  if (remoteVersion != local) return true;
  const auto* data = runtime().service<platform::files::DataFolder>();
  const auto cached = data ? data->read(Paths::kInfoConfig) : std::nullopt;
  // Only the document is read back here; the cached pictures are not looked at.
  if (cached && CompactForm::Read(*cached)) return false;
  Debug::LogFormat("RidAzuro: the cached set of version {0} is gone or unreadable; it is fetched again", local);
  return true;
}

bool RidAzuroDownloader::textureIsValid(const platform::Image& image) {
  // The limit is inclusive: 1024 by 1024 passes, 1025 by 10 does not.
  return !image.empty() && !image.isPlaceholder() && image.width() <= CrossPromoRules::kMostImageSide &&
         image.height() <= CrossPromoRules::kMostImageSide;
}

bool RidAzuroDownloader::saveMainRidAzuroConfigToFile(const Json& node) const {
  auto* data = runtime().service<platform::files::DataFolder>();
  // The name comes from the settings, so it must pass as a plain relative name before it is joined
  // to the folder; otherwise nothing is written and the result is false.
  return data && CrossPromoRules::IsPlainRelativeName(configFileName) &&
         data->write(std::string(Paths::kFolder) + configFileName, CompactForm::Write(node));
}

bool RidAzuroDownloader::saveGameIconPictureToFile(const platform::Image& image, const std::string& path) const {
  auto* data = runtime().service<platform::files::DataFolder>();
  // No data folder or no full path for the given one means false, with no attempt to write.
  const auto full = data ? data->fullPath(path) : std::nullopt;
  return full && image.savePng(full->string());
}

bool RidAzuroDownloader::saveAppsInfoConfigToFile(const Json& node, const std::string& path) const {
  auto* data = runtime().service<platform::files::DataFolder>();
  return data && data->write(path, CompactForm::Write(node));
}

}  // namespace RidAzuroModule::Logic
