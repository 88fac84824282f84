#pragma once
// The languages of the sharing module: which game text language suits a
// device language, and which resource code the share texts (and the share
// mail) and the social texts use for a language. Languages are named as the
// device names them ("German", "ChineseTraditional", "Unknown").
#include <string>
#include <string_view>

namespace ShareModule {

// The game's text language number for a device language: German 1, Spanish 2,
// Italian 3, French 4, Portuguese 5, Russian 6, Turkish 7, every other 0.
int GameTextLanguageFor(std::string_view deviceLanguage);

// The share-text resource code of a language: "zh-rCN" for the three Chinese
// names, "nl", "fr", "de", "hu", "it", "ja", "pl", "pt", "ru", "es", "sv",
// "tr"; every other language "en".
std::string ShareCodeFor(std::string_view language);

// The social-text resource code of a language: "zh-rCN" for the three Chinese
// names, "nl", "fr", "de", "id", "it", "ja", "ko", "pl", "pt", "ru", "es",
// "th", "tr"; every other language "en".
std::string SocialCodeFor(std::string_view language);

// Every share-text code and every social-text code, "en" first.
inline constexpr std::string_view kShareCodes[] = {"en", "zh-rCN", "nl", "fr", "de", "hu", "it",
                                                   "ja", "pl",     "pt", "ru", "es", "sv", "tr"};
inline constexpr std::string_view kSocialCodes[] = {"en", "zh-rCN", "nl", "fr", "de", "id", "it", "ja",
                                                    "ko", "pl",     "pt", "ru", "es", "th", "tr"};

}  // namespace ShareModule

namespace ShareModule {

// The keys of the share texts.
struct ShareLanguageKeyConstants {
  static constexpr const char* FB_ABBR_KEY = "fb_abbr";
  static constexpr const char* FB_INVITE_HELLO_KEY = "fb_invite_hello_paragraph";
  static constexpr const char* FB_INVITE_INSTALL_KEY = "fb_invite_install_paragraph";
  static constexpr const char* FB_INVITE_USERNAME_KEY = "fb_invite_userName_paragraph";
  static constexpr const char* FB_INVITE_FAREWELL_KEY = "fb_invite_farewell_paragraph";
  static constexpr const char* FB_INVITE_POSTSCRIPTUM_KEY = "fb_invite_postscriptum_paragraph";
  static constexpr const char* FB_SHARE_TITLE_KEY = "fb_share_title_paragraph";
  static constexpr const char* FB_SHARE_PLAY_KEY = "fb_share_play_paragraph";
  static constexpr const char* FB_SHARE_USERNAME_KEY = "fb_share_userName_paragraph";
};

}  // namespace ShareModule
