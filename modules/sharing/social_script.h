#pragma once
// The share service of the invite screen: turns a kind of share into a
// prepared message and hands it to the desktop's opener as a link: a mail
// ("mailto:"), a tweet (Twitter's web intent), or a message for WhatsApp,
// Telegram, LINE or Kakao. Only the channel's own scheme is allowed for each
// link. The texts come from "SocialTranslations/{code}_social_strings", their
// placeholders from the settings asset. One service object, created on first
// use and kept across scene loads.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "modules/sharing/social_settings.h"
#include "modules/sharing/texts/share_text_table.h"
#include "platform/runtime/component.h"
#include "platform/view/image.h"

namespace platform {
class Runtime;
class TextView;
}  // namespace platform

namespace SocialManager {

class SocialScript : public platform::Behaviour {
 public:
  enum class ShareMethod { NORMAL = 0, STATISTICS = 1, SUMMUP_OFFLINE = 2, SUMMUP_ONLINE = 3 };
  enum class GameLanguages {
    AUTO = 0,
    CHINESE = 1,
    DUTCH = 2,
    ENGLISH = 3,
    FRENCH = 4,
    GERMAN = 5,
    INDONESIAN = 6,
    ITALIAN = 7,
    JAPANESE = 8,
    KOREAN = 9,
    POLISH = 10,
    PORTUGUESE = 11,
    RUSSIAN = 12,
    SPANISH = 13,
    THAI = 14,
    TURKISH = 15,
  };
  // Runs when the share target could not be reached (no app, link refused, no opener).
  using NoAppCallback = std::function<void()>;
  using ScreenshotCallback = std::function<void()>;

  static constexpr const char* TWITTER_URL_ADRESS = "https://twitter.com/intent/tweet?text=";
  static constexpr const char* WHATSAPP_ADRESS = "whatsapp://send?text=";
  static constexpr const char* IMESSAGE_ADRESS = "sms:&body=";
  static constexpr const char* IMESSAGE_PREFIX = "sms";
  static constexpr const char* TELEGRAM_ADRESS = "tg://msg?text=";
  static constexpr const char* LINE_ADRESS = "line://msg/text/";
  static constexpr const char* KAKAO_ADRESS = "https://developers.kakao.com/share?text=";
  static constexpr const char* WHATSAPP_BUNDLEID = "com.whatsapp";
  static constexpr const char* TELEGRAM_BUNDLEID = "org.telegram.messenger";
  static constexpr const char* DEFAULT_TRANSLATIONS_FOLDER_NAME = "SocialTranslations";
  // The title when the settings name none.
  static constexpr const char* PRODUCT_NAME = "Backgammon";
  // How long a messenger has to take the app's focus before the no-app callback runs.
  static constexpr double MESSENGER_WAIT_SECONDS = 0.5;

  // Text keys: a channel prefix followed by the share method's family.
  static constexpr const char* FB_INVITE = "fb_invite_";
  static constexpr const char* FB_SHARE = "fb_share_";
  static constexpr const char* INSTAGRAM = "instagram_";
  static constexpr const char* MAIL_BODY = "mail_body_";
  static constexpr const char* MAIL_TITLE = "mail_title_";
  static constexpr const char* TWITTER = "twitter_";
  static constexpr const char* WHATSAPP = "whatsapp_";
  static constexpr const char* IMESSAGE = "imessage_";
  static constexpr const char* TELEGRAM = "telegram_";
  static constexpr const char* LINE = "line_";
  static constexpr const char* SUPPORTED_LANGUAGES_LIST = "supported_languages_list";

  // The service, created (on the hub's runtime, or the home runtime) and
  // ready when returned; nullptr when there is no runtime to create it on.
  static SocialScript* Instance();
  // The runtime the service is created on when no hub exists (tools).
  static void SetHomeRuntime(platform::Runtime* runtime);

  // The family of text keys of a share method ("generic", "stats", ...).
  static std::string Family(ShareMethod method);

  // ---- Called by the invite screen.
  // The prefilled invitation mail; noApp runs when the mail could not be opened.
  void SendInviteMailPreFilled(ShareMethod method, NoAppCallback noApp = {});
  // The prefilled tweet; callback runs when the link could not be opened (the picture is not used).
  void SendTwitterMessagePreFilled(ShareMethod method, NoAppCallback callback = {},
                                   const platform::Image* picture = nullptr);
  // The prefilled WhatsApp message; callback runs when WhatsApp did not open.
  void SendWhatsAppMessagePreFilled(ShareMethod method, NoAppCallback callback = {});

  // ---- Offered for other uses.
  void SendInviteMail(std::string_view subject, std::string_view body, const std::vector<std::string>& recipients,
                      NoAppCallback noApp = {});
  void SendEmail(std::string_view subject, std::string_view body, const std::vector<std::string>& receivers,
                 NoAppCallback noApp = {});
  void SendTwitterMessage(std::string_view text, NoAppCallback callback = {}, const platform::Image* picture = nullptr);
  void SendTwitterUrlMessage(std::string_view text, NoAppCallback callback = {});
  void SendTwitterUrlMessagePreFilled(ShareMethod method, NoAppCallback callback = {});
  void SendWhatsAppMessage(std::string_view text, NoAppCallback callback = {});
  void SendTelegramPreFilled(ShareMethod method, NoAppCallback callback = {});
  void SendTelegram(std::string_view text, NoAppCallback callback = {});
  void SendLinePreFilled(ShareMethod method, NoAppCallback callback = {});
  void SendLine(std::string_view text, NoAppCallback callback = {});
  void SendKakaoPreFilled(ShareMethod method, NoAppCallback callback = {});
  void SendKakao(std::string_view text, NoAppCallback callback = {});
  void SendIMessagePreFilled(ShareMethod method, NoAppCallback callback = {});
  void SendIMessage(std::string_view text, NoAppCallback callback = {});
  void FBInviteFriend() {}
  void FBSendShareMessage(std::string_view, std::string_view) {}
  void FBSendShareMessagePreFilled(ShareMethod method);

  // ---- Texts.
  std::string GetLangString(std::string_view key) const;
  std::string GetLangStringWithDefault(std::string_view key, std::string_view defaultValue) const;
  bool TranslateText(platform::TextView* label, std::string_view key) const;
  bool TranslateTextWithDefault(platform::TextView* label, std::string_view key, std::string_view defaultValue) const;

  // ---- Placeholders, in the order ApplyAllRegex applies them.
  std::string ApplyAllRegex(std::string_view text);
  std::string ApplyAppName(std::string_view text) const;
  std::string ApplyLanguagesNr(std::string_view text) const;
  std::string ApplyLanguagesList(std::string_view text) const;
  std::string ApplyDezazUraziSite(std::string_view text) const;
  std::string ApplyGameSite(std::string_view text) const;
  std::string ApplyUsername(std::string_view text);
  std::string ApplyOpponentName(std::string_view text);
  // Every occurrence of the token as written, then upper-cased, then
  // lower-cased, replaced by the value (control characters dropped).
  static std::string ApplyAllLetterSizes(std::string_view text, std::string_view token, std::string_view value);

  static std::string TurnSlashToBr(std::string_view text);
  static std::string TurnNewLineToBr(std::string_view text);
  // Backslash-quote, backslash-apostrophe and "&amp;" undone.
  static std::string CleanStringValueByReplacements(std::string_view text);
  // The URL escaping of a mail part: UTF-8 percent escapes, a space as "%20".
  static std::string MyEscapeURL(std::string_view text);

  // ---- The links of each channel, from an already filled text.
  // Nothing (logged) is left of a recipient that is not a plain address.
  static std::string MailLink(std::string_view subject, std::string_view body,
                              const std::vector<std::string>& receivers);
  static std::string TwitterLink(std::string_view text);
  static std::string WhatsAppLink(std::string_view text);
  static std::string TelegramLink(std::string_view text);
  static std::string LineLink(std::string_view text);
  static std::string KakaoLink(std::string_view text);

  // ---- Device.
  // Off the phone no app is known to be installed: false, logged.
  bool IsAppInstalled(std::string_view packageId) const;
  // At the end of the frame: the screen as a picture, kept as instagramTexture
  // and written to the temporary screenshot file; then the callback.
  void SaveScreenshot(ScreenshotCallback callback = {});
  // The temporary screenshot of the data folder as instagramTexture, when it is there.
  void LoadTempScreenshot();
  // Draws an image onto a picture, flush with its far edges where it would stick out; returns the picture.
  static platform::Image AddImageToTexture(const platform::Image& image, platform::Image picture, int x, int y);
  static bool DoesFileExist(std::string_view path);

  // ---- Loading.
  void ReInitLanguageValues();
  void LoadLanguageFile();
  void LoadEditorSettings();
  std::string GetCountryCode() const;
  // The language gameLanguage stands for, named as the device names it.
  std::string GetGameLanguage() const;

  // ---- State.
  bool isEnabledLightXml = true;
  GameLanguages gameLanguage = GameLanguages::AUTO;
  bool isEnabledDebugLog = false;
  std::string screenshotTempFilename = "TempScreenshot.png";
  std::string screenshotTempFullFilename;
  platform::Image imageForPosting;
  platform::Image instagramTexture;
  bool leftApp = false;
  std::string appName, languagesList, dezazUraziSite, gameSite, playerName, opponentName, facebookInviteUrl,
      gameIconAdress, gameImageAdress;
  int supportedLanguagesNr = 15;
  std::string appNameRegex, languagesNrRegex, languagesListRegex, dezazUraziSiteRegex, gameSiteRegex, usernameRegex,
      opponentNameRegex;
  const ShareModule::TextTable& socialTranslationsDict() const { return socialTranslationsDict_; }

  void awake() override;
  void onPause(bool paused) override;
  void onDestroy() override;

 private:
  // Hands a link to the opener with only its scheme allowed; false (logged) when it was not handed on.
  bool OpenLink(const std::string& link, const char* scheme);
  platform::Routine TryOpenTwitterUrl(std::string text, NoAppCallback callback);
  platform::Routine TryOpenMessenger(std::string link, const char* scheme, NoAppCallback callback);
  void TryOpenWhatsApp(std::string_view text, NoAppCallback callback);
  void TryOpenTelegram(std::string_view text, NoAppCallback callback);
  void TryOpenLine(std::string_view text, NoAppCallback callback);
  void TryOpenKakao(std::string_view text, NoAppCallback callback);
  platform::Routine ScreenshotRoutine(ScreenshotCallback callback);

  ShareModule::TextTable socialTranslationsDict_;
};

}  // namespace SocialManager
