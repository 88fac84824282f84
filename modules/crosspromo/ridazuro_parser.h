#pragma once
// Reads a recommendation document (the downloaded copy in the cache or the
// packaged default) into one RecommendedGames set. Every value is read with
// its type checked (another type counts as missing), numbers out of range
// keep the set's defaults, texts are plain and short, names plain relative
// names, store links https.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "modules/crosspromo/recommended_games.h"
#include "modules/crosspromo/ridazuro_settings.h"

namespace platform {
class KeyValueStore;
}
namespace platform::files {
class DataFolder;
class Resources;
}  // namespace platform::files

namespace RidAzuroModule::Logic {

// Where the parser finds the documents and pictures; any may be missing.
struct ParserSources {
  const platform::files::DataFolder* data = nullptr;      // the remote set's cache
  const platform::files::Resources* resources = nullptr;  // the packaged default set
  const platform::KeyValueStore* store = nullptr;         // the stored version of the remote set
};

class RidAzuroParser {
 public:
  using Type = RecommendedGames::versionTypeRidAzuro;
  static constexpr const char* REC_GAMES_KEY = "RecommendedGames";
  static constexpr const char* REC_GAMES_TITLE_KEY = "title";
  static constexpr const char* REC_GAMES_ANDROID_KEY = "appsAndroid";
  static constexpr const char* REC_GAMES_IOS_KEY = "appsIOS";
  static constexpr const char* REC_GAMES_FIRST_APP_KEY = "app1";
  static constexpr const char* REC_GAMES_SECOND_APP_KEY = "app2";
  static constexpr const char* REC_GAMES_THIRD_APP_KEY = "app3";
  static constexpr const char* APP_INFO_IMG_NORMAL_KEY = "imgFileNameNormal";
  static constexpr const char* APP_INFO_IMG_SELECTED_KEY = "imgFileNameSelected";
  static constexpr const char* APP_INFO_IOS_STORE_KEY = "iOSStoreUrl";
  static constexpr const char* APP_INFO_ANDROID_STORE_KEY = "androidStoreUrl";
  static constexpr const char* APP_INFO_NAME_KEY = "appName";

  // textLanguage: the game's text language code, used when the settings name no main language.
  RidAzuroParser(const RidAzuroSettings& settings, std::string textLanguage, ParserSources sources = {});

  std::string rgMainLanguage;
  std::string rgDefaultBackupLangauge;

  // The language code of the texts: the settings' main language, else the game's.
  std::string LanguageCode() const;

  // The set of that type (remote: the cache; default: the packaged document), or none when
  // its document is absent or unreadable.
  std::optional<RecommendedGames> GetRecommendedGames(Type type) const;
  // The set read from a document, with the images found through the sources; none when the
  // document is not an object with "RecommendedGames".
  std::optional<RecommendedGames> GetRecommendedGames(const nlohmann::json& document, Type type, std::string version,
                                                      const std::string& code) const;

  // Lookups of the recommendation document (empty when missing or of another type).
  std::string GetTitleRidAzuro(const nlohmann::json& node, const std::string& code) const;
  std::string GetAppName(const nlohmann::json& node, const std::string& appKey, const std::string& code) const;
  std::string GetDefaultAppName(const nlohmann::json& node, const std::string& appKey) const;
  std::string GetAppFileNameNormal(const nlohmann::json& node, const std::string& appKey) const;
  std::string GetAppFileNameSelected(const nlohmann::json& node, const std::string& appKey) const;
  std::string GetAppStoreUrl(const nlohmann::json& node, const std::string& appKey) const;
  RecommendedGames::RecommendedGame GetAppInfo(const nlohmann::json& node, const std::string& appKey,
                                               const std::string& code, Type type) const;

  // Images: the file (remote) or resource (default) path of a name, and the picture there.
  std::string GetFilePath(const std::string& name, Type type, bool star) const;
  platform::Image GetAppTexture2D(const std::string& path, Type type) const;
  platform::Image GetTextureWithName(const std::string& name, Type type) const;

 private:
  ParserSources sources_;
  std::string textLanguage_;
};

}  // namespace RidAzuroModule::Logic
