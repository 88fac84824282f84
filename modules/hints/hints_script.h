#pragma once
// The hints service: one object of "Main" kept for the whole run. It fetches a
// hint set (header, then the hint document when the header is newer), keeps the
// last good pair in the data folder, falls back to the cached or the built-in
// set, filters the hints that may be shown now and answers their texts.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "modules/ads/multicast.h"
#include "modules/hints/hint.h"
#include "modules/hints/hints_cache.h"
#include "platform/runtime/component.h"

namespace platform::web {
struct WebResponse;
class WebRequest;
}  // namespace platform::web

namespace HintsManager {

class HintsScript : public platform::Behaviour {
 public:
  static constexpr const char* VERSION_KEY = "version";
  static constexpr const char* HINTS_FILE_NAME_KEY = "hintsFile";
  static constexpr const char* LAUNCHES_NUMBER_KEY = "HintsManagerLaunchesNumber";

  // The registered service (the first one created), or none.
  static inline HintsScript* instance = nullptr;

  // The built-in header and hint document (JSON texts), set by the scene before the start.
  std::string headerFileDefault, bodyFileDefault;
  float hintsUpdateInterval = 1200;
  int launchesNumber = 0;
  float lastHintsUpdateTime = -1;
  // Raised after the load when it ended with a hint set; subscribe with add(), leave with remove().
  Multicast<> onJsonLoaded;
  std::string headerFileLink;
  std::string headerFileName = "hintsHeader.json";
  std::string bodyFileName = "hintsFile.json";
  std::string downloadFolderName = HintsCache::kDownloadFolder, usedFolderName = HintsCache::kUsedFolder;
  std::string headerFolderDownloadPath, headerFileDownloadPath, bodyFolderDownloadPath, bodyFileDownloadPath;
  std::string headerFolderPath, headerFilePath, bodyFolderPath, bodyFilePath;
  std::string serverAddress;
  HintsSettingsSet tempSettingsSet;
  HintsSettingsSet settingsSet;
  std::vector<Hint> viableHints;
  bool settingsSetInited = false;

  // Where the set in use came from, and whether the load has ended (with a set or without).
  enum class Source { None, Remote, Cached, Packaged };
  Source source = Source::None;
  std::string setVersion;  // the version of the set in use (its header's)
  bool loadEnded = false;

  // The text of viable hint hintNr (clamped) in langCode ("": the device's language), with the fallbacks.
  std::string GetHintsTranslatedText(int hintNr, std::string langCode);
  // The code for a language name ("": the device's language name).
  static std::string GetLangCode(std::string_view languageName);
  // The code for the device's language.
  static std::string GetLangCode();
  // Rebuilds the viable list when it was never built or hintsUpdateInterval seconds have passed.
  void UpdateViableHintsListIfNeeded();
  bool IsTimeToUpdateViableHints() const;
  // Rebuilds the viable list for the launch, app version, hour and date now (only with a set in use).
  void UpdateViableHintsList();
  // Shuffles the viable list (after a rebuild when one is due).
  void RandomizeViableHintsList();
  static bool IsLower(std::string_view first, std::string_view second);
  static bool IsGreater(std::string_view first, std::string_view second);
  static HintsSettingsSet ParseSettingsJson(const nlohmann::json* json, bool& success);
  static Hint ParseHintJson(const nlohmann::json& json);
  static bool GetHintWithName(const std::vector<Hint>* presets, std::string_view name, Hint& hint);
  bool AreSettingsInited() const { return settingsSetInited; }
  // Whether a file of the data folder (a path relative to it) exists.
  bool DoesFileExist(const std::string& path) const;
  // Fetches url; a path ending in ".json" gets the parsed body in the compact form (no caller).
  platform::Routine DownloadAnAsset(std::string url, std::string path);
  // Waits until a written cache file reads back and parses (at most five tries, 0.3 s apart);
  // fileReadable tells the result.
  platform::Routine WaitTillFileIsReadable(std::string path);
  bool fileReadable = false;

  void awake() override;
  void onPause(bool paused) override;
  void onQuit() override;
  void onDestroy() override;

 private:
  struct Answer;
  platform::Routine UpdateConfigData();
  platform::Routine Fetch(std::string url, std::size_t maxBytes, std::shared_ptr<Answer> answer);
  // The version of the pair in use when its hint document reads; a damaged pair is removed.
  std::optional<std::string> UsableCachedVersion();
  std::string DefaultVersion() const;
  // Uses the cached set, else the built-in one; false when neither reads.
  bool UseFallbackSet();
  void SaveLaunches();
  std::string FullPath(const std::string& relative) const;

  std::optional<HintsCache> cache_;
  std::shared_ptr<platform::web::WebRequest> pending_;
  bool rebuilding_ = false;
};

}  // namespace HintsManager
