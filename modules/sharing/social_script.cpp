/*
 * Runs the sharing of texts by mail, Twitter and messengers from one service that Instance creates
 * on first use. Waking loads the language's text table and the settings with the placeholder
 * tokens and their values. A prefilled share picks its text by channel and occasion, then the
 * placeholders are filled, the text is escaped into a link and OpenLink hands that to the device.
 * For links the caller's callback is a failure report: it runs when the link was not taken or, for
 * messengers opened by their own scheme, when the app was not left within the wait.
 */
#include "modules/sharing/social_script.h"

#include "config/debug.h"
#include "modules/sharing/text_lookup.h"
#include "modules/sharing/texts/share_languages.h"
#include "platform/base/format.h"
#include "platform/device/device_info.h"
#include "platform/device/url_opener.h"
#include "platform/files/data_folder.h"
#include "platform/files/resources.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "shell/hub/single_instance.h"
#include "shell/hub/world.h"

namespace SocialManager {
namespace {

SocialScript*& registeredService() {
  static SocialScript* service = nullptr;
  return service;
}

// Used only when there is no World. The pointer is not owned, so it has to be cleared or replaced
// through SetHomeRuntime before that runtime goes away.
platform::Runtime*& homeRuntime() {
  static platform::Runtime* runtime = nullptr;
  return runtime;
}

// Indexed by the value of GameLanguages, so a new language must take the same place in both. The
// order is not that of the list in ShareLanguageManager: entry 1 is "ChineseSimplified" here and
// "Dutch" there.
constexpr const char* kLanguageNames[] = {"",       "ChineseSimplified", "Dutch",   "English",  "French",
                                          "German", "Indonesian",        "Italian", "Japanese", "Korean",
                                          "Polish", "Portuguese",        "Russian", "Spanish",  "Thai",
                                          "Turkish"};

}  // namespace

SocialScript* SocialScript::Instance() {
  // The service is created at most once while it lives; after onDestroy has freed the slot, the
  // next call makes a new one.
  if (SocialScript* service = registeredService()) return service;
  World* hub = World::getInstance();
  // The hub's runtime is preferred. With neither a hub nor a home runtime the result is nullptr,
  // so callers must check it.
  platform::Runtime* runtime = hub ? &hub->runtime() : homeRuntime();
  if (!runtime) {
    Debug::LogWarning("SocialScript: no runtime to create the share service on");
    return nullptr;
  }
  // The new object is active, so the service wakes (and loads) inside addComponent.
  return &runtime->createObject("SocialScript").addComponent<SocialScript>();
}

void SocialScript::SetHomeRuntime(platform::Runtime* runtime) { homeRuntime() = runtime; }

void SocialScript::awake() {
  object().setParent(nullptr);
  // A duplicate stops here, with no texts or settings loaded.
  if (!ClaimSingleInstance(registeredService(), this)) return;
  // The full name is only used for the log lines of LoadTempScreenshot; reading goes through the
  // data folder with the short name. Without a data folder it stays as it was.
  if (auto* data = runtime().service<platform::files::DataFolder>())
    screenshotTempFullFilename = (data->root() / screenshotTempFilename).string();
  ReInitLanguageValues();
  LoadEditorSettings();
}

void SocialScript::onDestroy() {
  // Only the registered service frees the slot; a destroyed duplicate leaves it alone.
  if (registeredService() == this) registeredService() = nullptr;
}

// The argument is ignored, so coming back sets the flag as well as leaving. It stays true until
// TryOpenMessenger clears it, so a player who left and returned within the wait still counts as
// having left.
void SocialScript::onPause(bool) { leftApp = true; }

// Gives the ending of the text keys: a channel prefix such as MAIL_TITLE plus "stats" is the key
// looked up. A method without its own case uses the "generic" texts, so a new one works before it
// has texts.
std::string SocialScript::Family(ShareMethod method) {
  switch (method) {
    case ShareMethod::STATISTICS: return "stats";
    case ShareMethod::SUMMUP_OFFLINE: return "result_offline";
    case ShareMethod::SUMMUP_ONLINE: return "result_online";
    default: return "generic";
  }
}

// ---- Loading

void SocialScript::ReInitLanguageValues() {
  // Run this again after changing gameLanguage. Until then GetCountryCode answers for the new
  // language while the table still holds the old texts.
  socialTranslationsDict_.clear();
  LoadLanguageFile();
}

void SocialScript::LoadLanguageFile() {
  const ShareModule::TextReading reading{isEnabledLightXml, isEnabledDebugLog, ShareModule::CleanSocialText};
  // The slash is added here because this folder name has none, unlike
  // DEFAULT_FB_SHARE_FOLDER_PATH.
  const std::string folder = std::string(DEFAULT_TRANSLATIONS_FOLDER_NAME) + "/";
  socialTranslationsDict_ = ShareModule::LoadTextResource(runtime().service<platform::files::Resources>(), folder,
                                                          GetCountryCode(), "_social_strings", reading);
}

void SocialScript::LoadEditorSettings() {
  // Settings that cannot be loaded are replaced as a whole by the defaults of SocialSettings, so
  // the fields below are assigned in either case.
  const SocialSettings settings =
      SocialSettings::Load(runtime().service<platform::files::Resources>()).value_or(SocialSettings{});
  appName = settings.appName;
  supportedLanguagesNr = settings.supportedLanguagesNr;
  languagesList = settings.languagesList;
  dezazUraziSite = settings.dezazUraziSite;
  gameSite = settings.gameSite;
  // This and the next line also drop the fallback names that ApplyUsername and ApplyOpponentName
  // stored.
  playerName = settings.playerName;
  opponentName = settings.opponentName;
  facebookInviteUrl = settings.facebookInviteUrl;
  gameIconAdress = settings.gameIconAdress;
  gameImageAdress = settings.gameImageAdress;
  // Plain tokens despite their names: ApplyAllLetterSizes passes them to replaceAll and builds no
  // regular expression.
  appNameRegex = settings.appNameRegex;
  languagesNrRegex = settings.languagesNrRegex;
  languagesListRegex = settings.languagesListRegex;
  dezazUraziSiteRegex = settings.dezazUraziSiteRegex;
  gameSiteRegex = settings.gameSiteRegex;
  usernameRegex = settings.usernameRegex;
  opponentNameRegex = settings.opponentNameRegex;
  Debug::LogFremdSDK("LoadEditorSettings: Loaded languages list: " + languagesList);
  Debug::LogFremdSDK("LoadEditorSettings: Loaded usernameRegex: " + usernameRegex);
}

std::string SocialScript::GetGameLanguage() const {
  // AUTO and values outside the table both give the device language, so the index below stays in
  // range.
  const auto index = static_cast<std::size_t>(gameLanguage);
  if (gameLanguage == GameLanguages::AUTO || index >= std::size(kLanguageNames))
    return platform::device::DeviceInfo::languageName();
  return kLanguageNames[index];
}

// Uses SocialCodeFor, not the ShareCodeFor of the share texts, so do not assume that both give the
// same code for a language.
std::string SocialScript::GetCountryCode() const { return ShareModule::SocialCodeFor(GetGameLanguage()); }

// ---- Texts

std::string SocialScript::GetLangString(std::string_view key) const {
  return ShareModule::LookUpText(&socialTranslationsDict_, key);
}

std::string SocialScript::GetLangStringWithDefault(std::string_view key, std::string_view defaultValue) const {
  return ShareModule::LookUpTextWithDefault(&socialTranslationsDict_, key, defaultValue);
}

bool SocialScript::TranslateText(platform::TextView* label, std::string_view key) const {
  return ShareModule::TranslateLabel(&socialTranslationsDict_, label, key);
}

bool SocialScript::TranslateTextWithDefault(platform::TextView* label, std::string_view key,
                                            std::string_view defaultValue) const {
  return ShareModule::TranslateLabelWithDefault(&socialTranslationsDict_, label, key, defaultValue);
}

// ---- Opening

bool SocialScript::OpenLink(const std::string& link, const char* scheme) {
  platform::device::UrlOpener* opener = runtime().service<platform::device::UrlOpener>();
  if (!opener) {
    Debug::LogWarning(std::string("SocialScript: no opener for a ") + scheme + " link");
    return false;
  }
  // The scheme is passed as the only one in the list, so it must be the one the link starts with:
  // "mailto" for MailLink, "tg" for TelegramLink.
  return opener->open(link, {scheme});
}

// ---- Mail

void SocialScript::SendInviteMailPreFilled(ShareMethod method, NoAppCallback noApp) {
  const std::string family = Family(method);
  // No receivers are given, so the player picks them in the mail app.
  SendInviteMail(GetLangString(MAIL_TITLE + family), GetLangString(MAIL_BODY + family), {}, std::move(noApp));
}

void SocialScript::SendInviteMail(std::string_view subject, std::string_view body,
                                  const std::vector<std::string>& recipients, NoAppCallback noApp) {
  std::string joined;
  // This joined list is only for the log. MailLink gets the separate recipients and checks each of
  // them.
  for (const std::string& recipient : recipients) joined += (joined.empty() ? "" : ",") + recipient;
  Debug::Log(platform::concat("SendInviteMail called with inviteMailSubject = ", subject, ", inviteMailBody = ", body,
                              ", inviteMailRecipments = ", joined));
  // Placeholders are filled here because SendEmail does not do it; text passed straight to
  // SendEmail keeps its tokens.
  const std::string filledBody = ApplyAllRegex(body);
  const std::string filledSubject = ApplyAllRegex(subject);
  SendEmail(filledSubject, filledBody, recipients, std::move(noApp));
}

void SocialScript::SendEmail(std::string_view subject, std::string_view body, const std::vector<std::string>& receivers,
                             NoAppCallback noApp) {
  Debug::Log(platform::concat("SendEmail called with subject = ", subject, ", body = ", body,
                              ", receivers = ", receivers.size()));
  const std::string link = MailLink(subject, body, receivers);
  Debug::Log(platform::concat("SendEmail, just before calling OpenUrl with subject = ", MyEscapeURL(subject),
                              ", body = ", MyEscapeURL(body)));
  // The callback means that the link was not handed on. A mail the player then discards is not
  // reported.
  if (!OpenLink(link, "mailto") && noApp) noApp();
}

// ---- Twitter

void SocialScript::SendTwitterMessagePreFilled(ShareMethod method, NoAppCallback callback, const platform::Image*) {
  SendTwitterMessage(GetLangString(TWITTER + Family(method)), std::move(callback));
}

void SocialScript::SendTwitterMessage(std::string_view text, NoAppCallback callback, const platform::Image*) {
  // The text is copied into a string because the routine can outlive the caller's view.
  startRoutine(TryOpenTwitterUrl(std::string(text), std::move(callback)));
}

void SocialScript::SendTwitterUrlMessage(std::string_view text, NoAppCallback callback) {
  startRoutine(TryOpenTwitterUrl(std::string(text), std::move(callback)));
}

void SocialScript::SendTwitterUrlMessagePreFilled(ShareMethod method, NoAppCallback callback) {
  SendTwitterUrlMessage(GetLangString(TWITTER + Family(method)), std::move(callback));
}

platform::Routine SocialScript::TryOpenTwitterUrl(std::string text, NoAppCallback callback) {
  // Placeholders are filled here, so the callers pass raw texts and must not fill them first.
  const std::string link = TwitterLink(ApplyAllRegex(text));
  Debug::Log("SocialScript.TryOpenTwitterUrl attempting to open url: " + std::string(TWITTER_URL_ADRESS));
  // A link that was not handed on is reported to the caller, not dropped.
  if (!OpenLink(link, "https") && callback) callback();
  // By now the result has been reported. The co_await also makes this function a coroutine, which
  // its return type needs.
  co_await platform::nextFrame();
}

// ---- Messengers

void SocialScript::SendWhatsAppMessagePreFilled(ShareMethod method, NoAppCallback callback) {
  SendWhatsAppMessage(GetLangString(WHATSAPP + Family(method)), std::move(callback));
}

void SocialScript::SendWhatsAppMessage(std::string_view text, NoAppCallback callback) {
  TryOpenWhatsApp(text, std::move(callback));
}

void SocialScript::SendTelegramPreFilled(ShareMethod method, NoAppCallback callback) {
  SendTelegram(GetLangString(TELEGRAM + Family(method)), std::move(callback));
}

void SocialScript::SendTelegram(std::string_view text, NoAppCallback callback) {
  TryOpenTelegram(text, std::move(callback));
}

void SocialScript::SendLinePreFilled(ShareMethod method, NoAppCallback callback) {
  SendLine(GetLangString(LINE + Family(method)), std::move(callback));
}

void SocialScript::SendLine(std::string_view text, NoAppCallback callback) { TryOpenLine(text, std::move(callback)); }

void SocialScript::SendKakaoPreFilled(ShareMethod method, NoAppCallback callback) {
  // Kakao shares the IMESSAGE texts, so changing those keys affects both channels.
  SendKakao(GetLangString(IMESSAGE + Family(method)), std::move(callback));
}

void SocialScript::SendKakao(std::string_view text, NoAppCallback callback) { TryOpenKakao(text, std::move(callback)); }

void SocialScript::SendIMessagePreFilled(ShareMethod method, NoAppCallback callback) {
  SendIMessage(GetLangString(IMESSAGE + Family(method)), std::move(callback));
}

void SocialScript::SendIMessage(std::string_view text, NoAppCallback callback) {
  Debug::Log("SocialScript.SendIMEssage called.");
  ApplyAllRegex(text);
  if (callback) callback();
}

void SocialScript::FBSendShareMessagePreFilled(ShareMethod method) {
  const std::string family = Family(method);
  GetLangString(FB_SHARE + family);
  GetLangString(MAIL_TITLE + family);
}

void SocialScript::TryOpenWhatsApp(std::string_view text, NoAppCallback callback) {
  // The text is filled and escaped before the routine starts, so the caller's view only has to
  // last for this call.
  startRoutine(TryOpenMessenger(WhatsAppLink(ApplyAllRegex(text)), "whatsapp", std::move(callback)));
}

void SocialScript::TryOpenTelegram(std::string_view text, NoAppCallback callback) {
  std::string link = TelegramLink(ApplyAllRegex(text));
  Debug::Log("SocialScript.TryOpenTelegram Attempting to call url: " + link);
  startRoutine(TryOpenMessenger(std::move(link), "tg", std::move(callback)));
}

void SocialScript::TryOpenLine(std::string_view text, NoAppCallback callback) {
  std::string link = LineLink(ApplyAllRegex(text));
  Debug::Log("SocialScript.TryOpenLine Attempting to call url: " + link);
  startRoutine(TryOpenMessenger(std::move(link), "line", std::move(callback)));
}

void SocialScript::TryOpenKakao(std::string_view text, NoAppCallback callback) {
  const std::string link = KakaoLink(ApplyAllRegex(text));
  Debug::Log("SocialScript.TryOpenKakao Attempting to call url: " + link);
  // Kakao opens through an https link, which a browser can take as well, so there is no wait for a
  // messenger: only a refused link runs the callback.
  if (!OpenLink(link, "https") && callback) callback();
}

// The link and callback are held by value across the wait. The scheme is only a pointer, so pass a
// string literal, as the callers here do.
platform::Routine SocialScript::TryOpenMessenger(std::string link, const char* scheme, NoAppCallback callback) {
  // Must be cleared before the link is opened: cleared afterwards, it could erase a pause caused
  // by the opening itself, and the player would be told that the app is missing.
  leftApp = false;
  if (!OpenLink(link, scheme)) {
    // Refused or not handed on: no app will come, so the player hears of it at once.
    if (callback) callback();
    co_return;
  }
  // An accepted link does not prove that an app came up, so the routine gives it
  // MESSENGER_WAIT_SECONDS to push the game into the background.
  co_await platform::seconds(MESSENGER_WAIT_SECONDS);
  // A pause during the wait counts as success whatever caused it, since the flag does not say
  // which app came to the front.
  if (!leftApp && callback) callback();
}

// The answer is fixed, so false does not show that an app is absent. TryOpenMessenger finds out by
// opening the link and watching leftApp.
bool SocialScript::IsAppInstalled(std::string_view packageId) const {
  Debug::Log(platform::concat("SocialScript.IsAppInstalled: no package manager off the phone: ", packageId));
  return false;
}

}  // namespace SocialManager
