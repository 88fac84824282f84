#pragma once
// The share service's settings asset "SocialManager/SocialSettings": the
// values of the placeholders in the share texts and the placeholder tokens.
// Each field has a property of the same name with a capital first letter that
// writes only a changed value. Missing: the defaults below.
#include <optional>
#include <string>

namespace platform::files {
class Resources;
}

namespace SocialManager {

class SocialSettings {
 public:
  static constexpr const char* ASSET_NAME = "SocialManager/SocialSettings";
  static constexpr const char* RESOURCE_DIR = "Resources";
  static constexpr const char* RidAzuroDataAssetExtension = ".asset";

  std::string appName;
  int supportedLanguagesNr = 15;
  std::string languagesList =
      "German, English, Spanish, French, Italian, Japanese, Dutch, Portuguese, Polish, Russian, Turkish, Chinese, "
      "Korean, Thai and Indonesian";
  std::string dezazUraziSite = "https://www.zelvogames.example";
  std::string gameSite;
  std::string playerName;
  std::string opponentName;
  std::string facebookInviteUrl;
  std::string instagramTexture;  // the resource name of the picture for posting; empty: none
  std::string gameIconAdress, gameImageAdress;
  std::string appNameRegex = "@Gametitle";
  std::string languagesNrRegex = "@NrOfLanguages";
  std::string languagesListRegex = "@LanguagesList";
  std::string dezazUraziSiteRegex = "@DezazUraziSite";
  std::string gameSiteRegex = "@GameSite";
  std::string usernameRegex = "@PlayerName";
  std::string opponentNameRegex = "@OpponentName";
  std::string rankNrRegex = "@RankNr";

#define BG_SOCIAL_PROPERTY(Type, Name, field)     \
  const Type& Name() const { return field; }      \
  void Name(Type value) {                         \
    if (field != value) field = std::move(value); \
  }
  BG_SOCIAL_PROPERTY(std::string, AppName, appName)
  BG_SOCIAL_PROPERTY(int, SupportedLanguagesNr, supportedLanguagesNr)
  BG_SOCIAL_PROPERTY(std::string, LanguagesList, languagesList)
  BG_SOCIAL_PROPERTY(std::string, DezazUraziSite, dezazUraziSite)
  BG_SOCIAL_PROPERTY(std::string, GameSite, gameSite)
  BG_SOCIAL_PROPERTY(std::string, PlayerName, playerName)
  BG_SOCIAL_PROPERTY(std::string, OpponentName, opponentName)
  BG_SOCIAL_PROPERTY(std::string, FacebookInviteUrl, facebookInviteUrl)
  BG_SOCIAL_PROPERTY(std::string, InstagramTexture, instagramTexture)
  BG_SOCIAL_PROPERTY(std::string, GameIconAdress, gameIconAdress)
  BG_SOCIAL_PROPERTY(std::string, GameImageAdress, gameImageAdress)
  BG_SOCIAL_PROPERTY(std::string, AppNameRegex, appNameRegex)
  BG_SOCIAL_PROPERTY(std::string, LanguagesNrRegex, languagesNrRegex)
  BG_SOCIAL_PROPERTY(std::string, LanguagesListRegex, languagesListRegex)
  BG_SOCIAL_PROPERTY(std::string, DezazUraziSiteRegex, dezazUraziSiteRegex)
  BG_SOCIAL_PROPERTY(std::string, GameSiteRegex, gameSiteRegex)
  BG_SOCIAL_PROPERTY(std::string, UsernameRegex, usernameRegex)
  BG_SOCIAL_PROPERTY(std::string, OpponentNameRegex, opponentNameRegex)
  BG_SOCIAL_PROPERTY(std::string, RankNrRegex, rankNrRegex)
#undef BG_SOCIAL_PROPERTY

  // The packaged asset (a JSON object of these fields); nothing (logged) when
  // it is missing or broken. A field of the wrong type keeps its default (logged).
  static std::optional<SocialSettings> Load(const platform::files::Resources* resources);
};

}  // namespace SocialManager
