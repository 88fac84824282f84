/*
 * Turns a JSON recommendation document into a RecommendedGames set holding the title, three apps,
 * decoded images and rating settings. The overload that takes only a type picks the source, parses
 * the document and passes it with a version and language code to the overload that fills the set.
 * Field lookups go through At, so a missing level or wrong type ends as an empty text, empty image
 * or default instead of an exception. Image names pass a plain-name check before they become a
 * path, and the path is read from the data folder or the resources by type.
 */
#include "modules/crosspromo/ridazuro_parser.h"

#include <span>

#include "config/debug.h"
#include "modules/crosspromo/compact_form.h"
#include "modules/crosspromo/crosspromo_rules.h"
#include "modules/crosspromo/rgm_version.h"
#include "modules/crosspromo/ridazuro_paths.h"
#include "platform/base/key_value_store.h"
#include "platform/files/data_folder.h"
#include "platform/files/resources.h"

namespace RidAzuroModule::Logic {
namespace {

using Json = nlohmann::json;

// The member of an object, or null when node is not an object or lacks it.
const Json& At(const Json& node, const std::string& key) {
  // Static, so the returned reference stays valid after the call. A null value is not an object,
  // so nested At calls pass through a missing level: without "appsAndroid", At(At(root,
  // "appsAndroid"), "app1") is still this null value.
  static const Json kAbsent;
  if (!node.is_object()) return kAbsent;
  const auto found = node.find(key);
  return found == node.end() ? kAbsent : *found;
}

// A number or boolean gives an empty text too, because nlohmann's get<std::string> would throw on
// it.
std::string Text(const Json& node) { return node.is_string() ? node.get<std::string>() : std::string(); }

// A shown text of a language object: plain, short.
std::string LanguageText(const Json& languages, const std::string& code) {
  return CrossPromoRules::PlainText(Text(At(languages, code)));
}

// A number within [low, high], else the default (logged).
template <class T>
T Ranged(const Json& node, const char* key, T low, T high, T fallback) {
  const Json& value = At(node, key);
  if (value.is_number()) {
    const double number = value.get<double>();
    // The range is tested before the cast to int, since converting a double that int cannot hold
    // is undefined. For integer types a fraction is refused: with minStars limited to 1..5, 4.0
    // gives 4, while 3.5 and 6 keep the fallback.
    if (number >= double(low) && number <= double(high) &&
        (std::is_floating_point_v<T> || number == static_cast<double>(static_cast<int>(number))))
      return static_cast<T>(number);
  }
  Debug::LogWarningFormat("RidAzuro: {0} missing or out of range; the default is kept", key);
  return fallback;
}

// Only a JSON true or false counts; 1 or "true" gives the fallback. Unlike Ranged, this logs
// nothing.
bool Bool(const Json& node, const char* key, bool fallback) {
  const Json& value = At(node, key);
  return value.is_boolean() ? value.get<bool>() : fallback;
}

}  // namespace

// The sources are kept as plain pointers, so the objects behind them must outlive the parser.
RidAzuroParser::RidAzuroParser(const RidAzuroSettings& settings, std::string textLanguage, ParserSources sources)
    : rgMainLanguage(settings.mainLanguageISOCode),
      rgDefaultBackupLangauge(settings.defaultBackupLanguageISOCode),
      sources_(sources),
      textLanguage_(std::move(textLanguage)) {}

// Evaluated at each call, so a later change of the public rgMainLanguage takes effect at the next
// load.
std::string RidAzuroParser::LanguageCode() const { return rgMainLanguage.empty() ? textLanguage_ : rgMainLanguage; }

// Tries the requested language, then the backup language. An empty text counts as missing, so the
// result is empty only when neither language has a usable title.
std::string RidAzuroParser::GetTitleRidAzuro(const Json& node, const std::string& code) const {
  const Json& titles = At(At(node, REC_GAMES_KEY), REC_GAMES_TITLE_KEY);
  std::string title = LanguageText(titles, code);
  if (title.empty()) {
    Debug::LogFormat("Title RG for lang: {0} not found. try to load default({1}) lang", code, rgDefaultBackupLangauge);
    title = LanguageText(titles, rgDefaultBackupLangauge);
  }
  return title;
}

std::string RidAzuroParser::GetAppName(const Json& node, const std::string& appKey, const std::string& code) const {
  const Json& names = At(At(At(node, REC_GAMES_KEY), appKey), APP_INFO_NAME_KEY);
  std::string name = LanguageText(names, code);
  if (name.empty()) {
    Debug::LogFormat("App name for lang: {0} not found. try to load default({1}) lang", code, rgDefaultBackupLangauge);
    name = LanguageText(names, rgDefaultBackupLangauge);
  }
  return name;
}

// Reads the backup language alone, so a set carries this name beside the translated one. The two
// are equal when GetAppName had to fall back.
std::string RidAzuroParser::GetDefaultAppName(const Json& node, const std::string& appKey) const {
  return LanguageText(At(At(At(node, REC_GAMES_KEY), appKey), APP_INFO_NAME_KEY), rgDefaultBackupLangauge);
}

std::string RidAzuroParser::GetAppFileNameNormal(const Json& node, const std::string& appKey) const {
  return Text(At(At(At(node, REC_GAMES_KEY), appKey), APP_INFO_IMG_NORMAL_KEY));
}

std::string RidAzuroParser::GetAppFileNameSelected(const Json& node, const std::string& appKey) const {
  return Text(At(At(At(node, REC_GAMES_KEY), appKey), APP_INFO_IMG_SELECTED_KEY));
}

// A missing address is returned empty without a warning; one that fails the link check is logged
// and also becomes empty, so callers need to handle just the empty case.
std::string RidAzuroParser::GetAppStoreUrl(const Json& node, const std::string& appKey) const {
  std::string url = Text(At(At(At(node, REC_GAMES_KEY), appKey), APP_INFO_ANDROID_STORE_KEY));
  if (url.empty() || CrossPromoRules::IsStoreLink(url)) return url;
  Debug::LogWarningFormat("RidAzuro: store address of {0} refused (https only)", appKey);
  return {};
}

// An unknown or empty appKey does not fail: each lookup finds nothing, and the result has empty
// texts and images.
RecommendedGames::RecommendedGame RidAzuroParser::GetAppInfo(const Json& node, const std::string& appKey,
                                                             const std::string& code, Type type) const {
  RecommendedGames::RecommendedGame app;
  app.appName = GetAppName(node, appKey, code);
  app.defaultAppName = GetDefaultAppName(node, appKey);
  app.storeUrl = GetAppStoreUrl(node, appKey);
  app.imageNormal = GetTextureWithName(GetAppFileNameNormal(node, appKey), type);
  app.imageSelected = GetTextureWithName(GetAppFileNameSelected(node, appKey), type);
  return app;
}

// A remote name keeps its extension and ignores star: "a.png" becomes "RidAzuro/Assets/a.png". A
// default name loses it and star picks the folder: "a.png" becomes "DefaultRecApps/Icons/a", or
// "DefaultRecApps/a" for a star.
std::string RidAzuroParser::GetFilePath(const std::string& name, Type type, bool star) const {
  if (type == Type::REMOTE_REC_GAMES) return std::string(Paths::kAssets) + name;
  std::string path = std::string(star ? Paths::kDefaultFolder : Paths::kDefaultIcons) + name;
  const std::size_t dot = path.rfind('.');
  // Cuts only when no slash follows the last dot, so a dot in a folder name is left alone:
  // "v1.2/icon" stays whole.
  if (dot != std::string::npos && path.find('/', dot) == std::string::npos) path.resize(dot);
  return path;
}

// Expects a path built by GetFilePath for the same type, as the type decides whether it is looked
// up in the data folder or the resources. Each failure returns an empty image.
platform::Image RidAzuroParser::GetAppTexture2D(const std::string& path, Type type) const {
  if (type == Type::REMOTE_REC_GAMES) {
    const std::optional<std::string> bytes = sources_.data ? sources_.data->read(path) : std::nullopt;
    if (!bytes) {
      Debug::LogFormat("File: {0} wrong file", path);
      return {};
    }
    // The byte limit is tested before decoding, so an oversized file costs no decoding work; the
    // side limits below need the decoded picture.
    if (bytes->size() > CrossPromoRules::kMostImageBytes) return {};
    platform::Image image =
        platform::Image::fromPngBytes(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
    if (image.isPlaceholder() || image.width() > CrossPromoRules::kMostImageSide ||
        image.height() > CrossPromoRules::kMostImageSide)
      return {};
    return image;
  }
  const auto file = sources_.resources ? sources_.resources->resolve(path) : std::nullopt;
  if (!file) return {};
  platform::Image image = platform::Image::loadPng(file->string());
  // A placeholder is replaced by an empty image, as in the remote branch, so both sources report
  // failure in the same way.
  return image.isPlaceholder() ? platform::Image{} : image;
}

platform::Image RidAzuroParser::GetTextureWithName(const std::string& name, Type type) const {
  if (name.empty()) return {};
  // The name comes from the document, so it is checked before it is joined to a folder.
  if (!CrossPromoRules::IsPlainRelativeName(name)) {
    Debug::LogFormat("Uncorrect file: {0}", name);
    return {};
  }
  return GetAppTexture2D(GetFilePath(name, type, false), type);
}

// The packaged document is parsed as text with a byte limit, while the cached one is in the
// compact form. The two are not interchangeable.
std::optional<RecommendedGames> RidAzuroParser::GetRecommendedGames(Type type) const {
  std::optional<Json> document;
  std::string version;
  if (type == Type::DEFAULT_REC_GAMES) {
    const auto text = sources_.resources ? sources_.resources->readText(Paths::kDefaultConfig) : std::nullopt;
    if (text) document = CompactForm::ParseText(*text, CrossPromoRules::kMostDocumentBytes, nullptr);
    version = "default";
  } else if (type == Type::REMOTE_REC_GAMES) {
    const auto bytes = sources_.data ? sources_.data->read(Paths::kInfoConfig) : std::nullopt;
    if (bytes) {
      document = CompactForm::Read(*bytes);
      // Only a file that was read but not decoded is removed, so the next load finds no cached
      // document instead of the same damage. A file that could not be read is left alone.
      if (!document) {
        Debug::LogWarningFormat("{0} is damaged; it is removed", Paths::kInfoConfig);
        sources_.data->removeFile(Paths::kInfoConfig);
      }
    }
    version = sources_.store ? Utils::Versioning::RGMVersion::LocalRidAzuroVersion(*sources_.store) : "default";
  }
  if (!document) return std::nullopt;
  return GetRecommendedGames(*document, type, std::move(version), LanguageCode());
}

// Only a missing "RecommendedGames" object rejects the document. Other gaps leave empty or default
// fields, so a returned set may still lack names or images.
std::optional<RecommendedGames> RidAzuroParser::GetRecommendedGames(const Json& document, Type type,
                                                                    std::string version,
                                                                    const std::string& code) const {
  if (!At(document, REC_GAMES_KEY).is_object()) return std::nullopt;
  RecommendedGames set;
  set.versionType = type;
  set.version = std::move(version);
  set.title = GetTitleRidAzuro(document, code);
  const Json& android = At(At(document, REC_GAMES_KEY), REC_GAMES_ANDROID_KEY);
  std::string keys[3] = {Text(At(android, REC_GAMES_FIRST_APP_KEY)), Text(At(android, REC_GAMES_SECOND_APP_KEY)),
                         Text(At(android, REC_GAMES_THIRD_APP_KEY))};
  // The first key decides for all three. Without it the apps are looked up under "app1", "app2"
  // and "app3"; with it, an empty second or third key gives an empty app.
  if (keys[0].empty())
    keys[0] = REC_GAMES_FIRST_APP_KEY, keys[1] = REC_GAMES_SECOND_APP_KEY, keys[2] = REC_GAMES_THIRD_APP_KEY;
  set.app1 = GetAppInfo(document, keys[0], code, type);
  set.app2 = GetAppInfo(document, keys[1], code, type);
  set.app3 = GetAppInfo(document, keys[2], code, type);

  const Json& rate = At(document, "RateThisGame");
  const Json& config = At(rate, "Config");
  // The rating part is optional: without it the set is still returned with its apps, and the other
  // rating fields keep their defaults.
  if (!rate.is_object() || !config.is_object()) {
    set.rtgActive = false;
    Debug::LogFormat("RidAzuroParser could not find RateThisGame, or Config node in downloaded json file.");
  } else {
    // Path and image are set together, and a missing or refused name leaves both at the set's
    // defaults. A valid name whose picture cannot be loaded still stores the path, with an empty
    // image.
    const auto star = [&](const char* key, std::string& path, platform::Image& image) {
      const std::string name = Text(At(config, key));
      if (name.empty()) return;
      if (!CrossPromoRules::IsPlainRelativeName(name)) {
        Debug::LogFormat("Uncorrect file: {0}", name);
        return;
      }
      path = GetFilePath(name, type, true);
      image = GetAppTexture2D(path, type);
    };
    star("imgStarEmptyFileName", set.starEmptyImagePath, set.starEmptyImage);
    star("imgStarFullFileName", set.starFullImagePath, set.starFullImage);
    set.rtgActive = Bool(rate, "active", false);
    Debug::LogFormat("RidAzuro: rtgActive loaded = {0}", set.rtgActive ? "True" : "False");
    // The platform switch can only turn rating off. An explicit false overrides "active", while
    // true or a missing value changes nothing.
    if (set.rtgActive && At(rate, "activeAndroid").is_boolean() && !At(rate, "activeAndroid").get<bool>()) {
      set.rtgActive = false;
      Debug::LogFormat("RidAzuro: rtgActive changed to false because of platform specific bool.");
    }
    set.rtgForce = Bool(config, "force", false);
    set.rtgMinStars = Ranged<int>(config, "minStars", 1, 5, set.rtgMinStars);
    const std::string url = Text(At(config, "androidStoreUrl"));
    if (CrossPromoRules::IsStoreLink(url)) set.rtgUrl = url;
    else if (!url.empty())
      Debug::LogWarningFormat("RidAzuro: rating address refused (https only); the default is kept");
    const Json& ios = At(config, "IOSSpecific");
    set.rtgIOSNative = Bool(ios, "nativeDialog", true);
    set.rtgIOSNewVerReset = Bool(ios, "resetOnNewVer", false);
    const Json& conditions = At(config, "Conditions");
    set.rtgMinLaunches = Ranged<int>(conditions, "appOpens", 0, 50, set.rtgMinLaunches);
    // The document gives minutes and the set holds seconds, so the default is divided by 60 to
    // serve as fallback and the result multiplied back: 2 becomes 120, and the upper limit of 600
    // becomes 36000.
    set.rtgMinSecs = Ranged<float>(conditions, "activeMins", 0.0f, 600.0f, set.rtgMinSecs / 60) * 60;
    set.rtgRetention = Ranged<int>(conditions, "retention", 0, 50, set.rtgRetention);
    // Rate texts: the chosen language, else the backup language, else the set's default.
    const auto text = [&](const Json& languages, std::string& field) {
      // code is already resolved by the caller; the field is overwritten only by a non-empty text,
      // which keeps the set's default as the last resort.
      std::string value = LanguageText(languages, code);
      if (value.empty()) value = LanguageText(languages, rgDefaultBackupLangauge);
      if (!value.empty()) field = std::move(value);
    };
    text(At(rate, "ThankYou"), set.rtgThankYouText);
    text(At(rate, "Title"), set.rtgTitleText);
    text(At(rate, "Rate"), set.rtgButtonText);
    const Json& feedback = At(rate, "FeedbackPopup");
    text(At(feedback, "Question"), set.feedbackTitleText);
    text(At(feedback, "Yes"), set.feedbackYesText);
    text(At(feedback, "No"), set.feedbackNoText);
    const Json& popup = At(rate, "RatePopup");
    text(At(popup, "Question"), set.rateTitleText);
    text(At(popup, "Yes"), set.rateYesText);
    text(At(popup, "No"), set.rateNoText);
    Debug::LogFormat("Initialized ridAzuro with rtgActive: {0}, rtgMinLaunches: {1}, thanks txt: {2}",
                     set.rtgActive ? "True" : "False", set.rtgMinLaunches, set.rtgThankYouText);
  }
  Debug::LogFormat("RidAzuro for lang: {0}", code);
  return set;
}

}  // namespace RidAzuroModule::Logic
