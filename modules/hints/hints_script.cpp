/*
 * Runs the hints service: it counts launches, obtains a hint set and answers requests for hint
 * texts. awake() starts one loading routine, which asks the server for a small header, fetches the
 * hint document only if the header's version is newer, and otherwise settles for the pair on disk
 * or the packaged document. A fetched document goes through download files before it replaces the
 * pair in use. The list viableHints is derived from settingsSet and rebuilt when its interval has
 * passed, and text requests index into it. One object, held in instance, does all this; a second
 * one destroys itself.
 */
#include "modules/hints/hints_script.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "config/debug.h"
#include "modules/hints/hints_document.h"
#include "modules/hints/hints_languages.h"
#include "modules/hints/hints_settings.h"
#include "modules/hints/viable_hints.h"
#include "platform/ads/ad_urls.h"
#include "platform/device/device_info.h"
#include "platform/files/compact_json.h"
#include "platform/files/data_folder.h"
#include "platform/files/resources.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/store/settings_store.h"
#include "platform/web/url_for_log.h"
#include "platform/web/web_client.h"

namespace HintsManager {

namespace {

using Json = nlohmann::json;

// Both the size and the nesting depth are limited, since the text may come from a server. The
// reason is filled in only for callers that pass a string.
std::optional<Json> ParseText(std::string_view text, std::size_t maxBytes, std::string* reason = nullptr) {
  return platform::files::parseJsonText(text, {.maxBytes = maxBytes, .maxDepth = 32}, reason);
}

// The set of a hint document, or nothing when it does not parse.
std::optional<HintsSettingsSet> SetOf(const std::optional<Json>& document) {
  if (!document) return std::nullopt;
  bool success = false;
  HintsSettingsSet set = ParseSettingsJson(&*document, success);
  return success ? std::optional(std::move(set)) : std::nullopt;
}

}  // namespace

// The result of one request, shared between the waiting routine and the web callback, so it stays
// valid whichever of the two ends first.
struct HintsScript::Answer {
  bool done = false;
  bool ok = false;
  std::string body;
  std::string error;
};

void HintsScript::awake() {
  Debug::LogFremdSDK("HintScript Block start");
  // A second service leaves here before it counts a launch or makes its cache_, so it must not be
  // used as a working one.
  if (instance && instance != this) {
    object().destroy();
    Debug::LogFremdSDK("HintScript Block end");
    return;
  }
  object().setParent(nullptr);
  object().keepAcrossLoads();
  instance = this;
  platform::store::SettingsStore* store = runtime().service<platform::store::SettingsStore>();
  if (store && store->hasKey(LAUNCHES_NUMBER_KEY)) launchesNumber = store->getInt(LAUNCHES_NUMBER_KEY, 0);
  // A stored 4 becomes 5. A negative count or the largest int starts again from 0 and becomes 1,
  // as adding to the largest int would overflow.
  if (launchesNumber < 0 || launchesNumber == std::numeric_limits<int>::max()) launchesNumber = 0;
  ++launchesNumber;
  const HintsSettings settings = HintsSettings::Load(runtime().service<platform::files::Resources>());
  serverAddress = settings.ServerAddress();
  headerFileName = settings.HeaderFileName();
  headerFileLink = serverAddress + headerFileName;
  // Must exist before the paths below are taken from it and before the routine starts, which uses
  // cache_ without checking it.
  cache_.emplace(runtime().service<platform::files::DataFolder>(), headerFileName);
  headerFolderDownloadPath = FullPath(downloadFolderName);
  headerFileDownloadPath = FullPath(cache_->headerDownloadPath());
  bodyFolderDownloadPath = FullPath(downloadFolderName);
  bodyFileDownloadPath = FullPath(cache_->bodyDownloadPath());
  headerFolderPath = FullPath(usedFolderName);
  headerFilePath = FullPath(cache_->headerPath());
  bodyFolderPath = FullPath(usedFolderName);
  bodyFilePath = FullPath(cache_->bodyPath());
  startRoutine(UpdateConfigData());
  Debug::LogFremdSDK("HintScript Block end");
}

// The cache works with relative paths; the full ones serve the public path fields and log
// messages. Without a data folder the relative path is returned unchanged.
std::string HintsScript::FullPath(const std::string& relative) const {
  const auto* folder = runtime().service<platform::files::DataFolder>();
  return folder ? (folder->root() / relative).string() : relative;
}

void HintsScript::onPause(bool paused) {
  // Saved on pause as well as on quit, since mobile systems can end a paused app without a quit
  // call.
  if (paused) SaveLaunches();
}

void HintsScript::onQuit() { SaveLaunches(); }

void HintsScript::onDestroy() {
  if (pending_)
    if (auto* web = runtime().service<platform::web::WebClient>()) web->cancel(pending_);
  pending_.reset();
  // A duplicate that destroys itself must not clear the pointer to the service that stays.
  if (instance == this) instance = nullptr;
}

void HintsScript::SaveLaunches() {
  // A duplicate has not read the stored count, so saving from it would overwrite the real one.
  if (instance != this) return;
  if (platform::store::SettingsStore* store = runtime().service<platform::store::SettingsStore>()) {
    store->setInt(LAUNCHES_NUMBER_KEY, launchesNumber);
    store->save();
  }
}

// The arguments are taken by value because the coroutine goes on after the caller's temporaries
// are gone. The routine returns once the answer is done; a failure is reported through ok and
// error.
platform::Routine HintsScript::Fetch(std::string url, std::size_t maxBytes, std::shared_ptr<Answer> answer) {
  auto* web = runtime().service<platform::web::WebClient>();
  if (!web) {
    answer->error = "no web client";
    answer->done = true;
    co_return;
  }
  platform::web::WebOptions options;
  options.maxBodyBytes = maxBytes;
  options.timeoutMs = 15000;
  pending_ = web->get(
      std::move(url),
      [answer](const platform::web::WebResponse& response) {
        answer->ok = response.ok;
        answer->body = response.body;
        answer->error = response.error;
        answer->done = true;
      },
      options);
  const auto done = [answer] { return answer->done; };
  co_await platform::until(done);
  // The request is over, so onDestroy() has nothing left to cancel.
  pending_.reset();
}

// The version counts only if both header and hint document read; a good header beside a broken
// document would otherwise stop the fetch that replaces it. If a header exists but either half
// fails, the pair is deleted, and the caller falls back to the packaged version.
std::optional<std::string> HintsScript::UsableCachedVersion() {
  if (!cache_->Exists(cache_->headerPath())) return std::nullopt;
  const std::optional<Json> header = cache_->Read(cache_->headerPath());
  const std::optional<HintsHeader> values = header ? ReadHeader(*header) : std::nullopt;
  if (values && SetOf(cache_->Read(cache_->bodyPath()))) return values->version;
  Debug::LogWarning("HintsScript: the hint set in use does not read; it is removed and fetched again.");
  cache_->RemoveInUsePair();
  return std::nullopt;
}

std::string HintsScript::DefaultVersion() const {
  // With no readable packaged header, "0.0" makes a remote version such as "1.0" count as newer.
  if (headerFileDefault.empty()) return "0.0";
  const std::optional<Json> header = ParseText(headerFileDefault, kMaxHeaderBytes);
  const std::optional<HintsHeader> values = header ? ReadHeader(*header) : std::nullopt;
  return values ? values->version : "0.0";
}

platform::Routine HintsScript::UpdateConfigData() {
  // Each way out of the routine ends here, the successful one too: a set that is already in place
  // is kept, and only otherwise is one loaded from disk or package. The viable list is built
  // before the listeners are called, so they find hints to show. When no source works, loadEnded
  // is still set but the listeners are not called.
  const auto fallback = [this] {
    if (!settingsSetInited && !UseFallbackSet()) {
      Debug::LogError("HintsScript.UpdateConfigData: Could not load hints settings from any possible sources.");
      loadEnded = true;
      return;
    }
    UpdateViableHintsList();
    loadEnded = true;
    onJsonLoaded();
  };
  // Checked before any request is sent; a refused or empty address still leaves the stored and
  // packaged sets to use.
  if (!platform::ads::isAllowedFetchUrl(headerFileLink)) {
    if (serverAddress.empty())
      Debug::LogFremdSDK("HintsScript.UpdateConfigData: downloading json error: no server address");
    else
      Debug::LogWarning("HintsScript.UpdateConfigData: refused the server address " +
                        platform::web::urlForLog(serverAddress) + " (https, or http to a loopback address, only)");
    fallback();
    co_return;
  }
  auto headerAnswer = std::make_shared<Answer>();
  co_await Fetch(headerFileLink, kMaxHeaderBytes, headerAnswer);
  if (!headerAnswer->ok) {
    Debug::LogFremdSDK("HintsScript.UpdateConfigData: downloading json error: " + headerAnswer->error);
    fallback();
    co_return;
  }
  std::string reason;
  const std::optional<Json> header = ParseText(headerAnswer->body, kMaxHeaderBytes, &reason);
  const std::optional<HintsHeader> remote = header ? ReadHeader(*header) : std::nullopt;
  if (!remote) {
    Debug::LogWarning("HintsScript.UpdateConfigData: Could not read the header under url: " + headerFileLink +
                      (reason.empty() ? std::string() : " (" + reason + ")"));
    fallback();
    co_return;
  }
  // This goes to the download path, so the header in use still describes the old document until
  // the new pair is promoted.
  if (!cache_->WriteChecked(cache_->headerDownloadPath(), *header)) {
    fallback();
    co_return;
  }
  const std::string localVersion = UsableCachedVersion().value_or(DefaultVersion());
  // Digit runs compare as numbers, so local "1.9" is lower than remote "1.10" and the document is
  // fetched, while equal versions keep the local set. An empty local version counts as outdated.
  if (!(localVersion.empty() || IsLower(localVersion, remote->version))) {
    Debug::Log("HintsScript.UpdateConfigData: Local version is newest");
    fallback();
    co_return;
  }
  // The name comes from the server and is appended to its address, so it is checked before it
  // becomes part of a URL.
  if (!IsPlainJsonFileName(remote->hintsFile)) {
    Debug::LogWarning("HintsScript.UpdateConfigData: refused the hint document name in the header under url: " +
                      headerFileLink);
    fallback();
    co_return;
  }
  bodyFileName = remote->hintsFile;
  const std::string bodyUrl = serverAddress + bodyFileName;
  auto bodyAnswer = std::make_shared<Answer>();
  co_await Fetch(bodyUrl, kMaxDocumentBytes, bodyAnswer);
  if (!bodyAnswer->ok) {
    fallback();
    co_return;
  }
  const std::optional<Json> body = ParseText(bodyAnswer->body, kMaxDocumentBytes, &reason);
  if (!body) {
    Debug::LogWarning("HintsScript.UpdateConfigData: Could not read downloaded json body file, under url: " + bodyUrl);
    fallback();
    co_return;
  }
  bool parsed = false;
  // Parsed into a temporary set, so settingsSet is untouched if a later step fails.
  tempSettingsSet = ParseSettingsJson(&*body, parsed);
  if (!parsed) {
    Debug::LogWarning("HintsScript.UpdateConfigData: Encountered an error while parsing json body file under: " +
                      bodyFileDownloadPath + ".");
    fallback();
    co_return;
  }
  if (!cache_->WriteChecked(cache_->bodyDownloadPath(), *body)) {  // logged; the old pair stays in use
    fallback();
    co_return;
  }
  co_await WaitTillFileIsReadable(cache_->bodyDownloadPath());
  if (fileReadable) {
    // Reached only after the written document has been read back and parsed. Setting
    // settingsSetInited makes the closing fallback() keep this set; in the other branch it can
    // still load the old pair.
    cache_->PromoteDownloaded();
    settingsSet = std::move(tempSettingsSet);
    tempSettingsSet = {};
    settingsSetInited = true;
    source = Source::Remote;
    setVersion = remote->version;
  } else {
    Debug::LogError("HintsScript.UpdateConfigData: the fetched hint document does not read back; the old pair stays.");
  }
  fallback();
}

// Tries the document on disk first and the packaged one second, without comparing their versions.
// A source that does not parse is passed over, and false means that neither gave a set.
bool HintsScript::UseFallbackSet() {
  if (cache_->Exists(cache_->bodyPath()))
    if (std::optional<HintsSettingsSet> set = SetOf(cache_->Read(cache_->bodyPath()))) {
      settingsSet = std::move(*set);
      settingsSetInited = true;
      source = Source::Cached;
      const std::optional<Json> header = cache_->Read(cache_->headerPath());
      const std::optional<HintsHeader> values = header ? ReadHeader(*header) : std::nullopt;
      // The set is usable without its header; only the version stays empty then.
      setVersion = values ? values->version : std::string();
      return true;
    }
  if (!bodyFileDefault.empty())
    if (std::optional<HintsSettingsSet> set = SetOf(ParseText(bodyFileDefault, kMaxDocumentBytes))) {
      settingsSet = std::move(*set);
      settingsSetInited = true;
      source = Source::Packaged;
      setVersion = DefaultVersion();
      return true;
    }
  return false;
}

platform::Routine HintsScript::WaitTillFileIsReadable(std::string path) {
  // Cleared first, so the result of an earlier wait cannot pass for this one.
  fileReadable = false;
  co_await platform::nextFrame();
  // Up to five reads with 0.3 seconds after each failed one, so about 1.5 seconds at most besides
  // the reads. A file counts as readable only when it parses as a complete hint document.
  for (int n = 0; n < 5; ++n) {
    if (SetOf(cache_->Read(path))) {
      fileReadable = true;
      co_return;
    }
    Debug::Log("HintsScript: File not found under " + FullPath(path) + ". Repeat number " + std::to_string(n));
    co_await platform::seconds(0.3);
  }
}

platform::Routine HintsScript::DownloadAnAsset(std::string url, std::string path) {
  auto answer = std::make_shared<Answer>();
  if (!platform::ads::isAllowedFetchUrl(url)) {
    answer->error = "refused address";
  } else {
    co_await Fetch(url, kMaxDocumentBytes, answer);
  }
  if (!answer->ok) {
    Debug::LogError("HintsScript.DownloadAnAsset: Error downloading file: " + path + " : " + answer->error);
    co_return;
  }
  // Only paths ending in ".json" are stored, and only after the body has parsed; for another path
  // the request is made but ends in the error below.
  const std::optional<Json> value = path.ends_with(".json") ? ParseText(answer->body, kMaxDocumentBytes) : std::nullopt;
  if (!value || !cache_->WriteChecked(path, *value))
    Debug::LogError("HintsScript.DownloadAnAsset: could not turn stream to file.");
}

bool HintsScript::DoesFileExist(const std::string& path) const { return cache_ && cache_->Exists(path); }

// A negative time means the list has not been built yet. With an interval of 60, a list built at
// 100 is due again from 160.
bool HintsScript::IsTimeToUpdateViableHints() const {
  return lastHintsUpdateTime < 0 || float(runtime().time().time()) - lastHintsUpdateTime >= hintsUpdateInterval;
}

void HintsScript::UpdateViableHintsListIfNeeded() {
  if (!rebuilding_ && IsTimeToUpdateViableHints()) UpdateViableHintsList();
}

void HintsScript::UpdateViableHintsList() {
  // The time is not recorded without a set, so the list remains due and is built at the first
  // chance.
  if (!settingsSetInited) return;
  // RandomizeViableHintsList() below calls UpdateViableHintsListIfNeeded(), which would start
  // another rebuild from inside this one if the interval were 0; the flag stops that.
  rebuilding_ = true;
  lastHintsUpdateTime = float(runtime().time().time());
  const platform::LocalDateTime now = runtime().time().localNow();
  const auto* device = runtime().service<platform::device::DeviceInfo>();
  viableHints = ViableHints(settingsSet, {.launchesNumber = launchesNumber,
                                          .appVersion = device ? device->appVersion() : std::string(),
                                          .hour = now.hour,
                                          .date = MonthDayText(now.month, now.day)});
  if (settingsSet.randomizeOrder) RandomizeViableHintsList();
  rebuilding_ = false;
}

void HintsScript::RandomizeViableHintsList() {
  UpdateViableHintsListIfNeeded();
  ShuffleHints(viableHints);
}

std::string HintsScript::GetHintsTranslatedText(int hintNr, std::string langCode) {
  // Done before the reference to a hint is taken, since a rebuild replaces the list it points
  // into. It also means that the same number can name another hint afterwards.
  UpdateViableHintsListIfNeeded();
  if (!settingsSetInited || viableHints.empty()) return {};
  // Numbers outside the list are moved to its ends: with 5 hints, -1 gives the first and 9 the
  // last. The list is known not to be empty here, so the upper bound is at least 0.
  const Hint& hint = viableHints[std::size_t(std::clamp(hintNr, 0, int(viableHints.size()) - 1))];
  // An empty code means the device's language, not the language of the game's texts.
  if (langCode.empty()) langCode = GetLangCode();
  if (hint.messages.empty()) {
    Debug::LogError("HintsScript.GetHintsTranslatedText: Hint " + hint.name + " does not have any messages.");
    return {};
  }
  const auto find = [&hint](std::string_view code) {
    return std::find_if(hint.messages.begin(), hint.messages.end(), [code](const auto& m) { return m.first == code; });
  };
  if (auto at = find(langCode); at != hint.messages.end()) return at->second;
  const std::string missing =
      "HintsScript.GetHintsTranslatedText: Could not find message with language code: " + langCode +
      " in hint named: " + hint.name;
  if (auto english = find("en"); langCode != "en" && english != hint.messages.end()) {
    Debug::LogWarning(missing + ". Using english message instead.");
    return english->second;
  }
  Debug::LogError(missing + ". English version is not present as well. Using any random message found.");
  // This is the first message stored, not a random one; the check for an empty list above
  // guarantees that it exists.
  return hint.messages.front().second;
}

std::string HintsScript::GetLangCode(std::string_view languageName) {
  return languageName.empty() ? DeviceLangCode() : LangCodeForName(languageName);
}

std::string HintsScript::GetLangCode() { return DeviceLangCode(); }

bool HintsScript::IsLower(std::string_view first, std::string_view second) {
  // The namespace must be written out here and in the forwarding methods below: the bare name
  // would find the member itself, which would then call itself without end.
  return HintsManager::IsLower(first, second);
}

bool HintsScript::IsGreater(std::string_view first, std::string_view second) {
  return HintsManager::IsGreater(first, second);
}

HintsSettingsSet HintsScript::ParseSettingsJson(const Json* json, bool& success) {
  return HintsManager::ParseSettingsJson(json, success);
}

Hint HintsScript::ParseHintJson(const Json& json) { return HintsManager::ParseHintJson(json); }

bool HintsScript::GetHintWithName(const std::vector<Hint>* presets, std::string_view name, Hint& hint) {
  return HintsManager::GetHintWithName(presets, name, hint);
}

}  // namespace HintsManager
