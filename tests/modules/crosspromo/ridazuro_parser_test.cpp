// The parser on documents: every lookup with its type checked, numbers in
// range or the set's defaults, the language rule with its fallbacks, plain
// texts, plain names and https store links; the compact cached form.
#include "modules/crosspromo/ridazuro_parser.h"

#include <gtest/gtest.h>

#include "modules/crosspromo/compact_form.h"
#include "modules/crosspromo/crosspromo_rules.h"
#include "modules/crosspromo/ridazuro_language_manager.h"
#include "platform/files/locations.h"
#include "platform/files/resources.h"
#include "support/crosspromo_server.h"

namespace {

using Json = nlohmann::json;
using RidAzuroModule::Logic::CompactForm;
using RidAzuroModule::Logic::CrossPromoRules;
using RidAzuroModule::Logic::RecommendedGames;
using RidAzuroModule::Logic::RidAzuroParser;
using RidAzuroModule::Logic::RidAzuroSettings;
using Type = RecommendedGames::versionTypeRidAzuro;

// Passes the code through the parser's own choice of language. If no set comes back, the test is
// marked as failed and gets a default set, so the checks after it never read an empty optional.
RecommendedGames Parse(const Json& doc, const std::string& code = "en") {
  const RidAzuroParser parser(RidAzuroSettings{}, code);
  auto set = parser.GetRecommendedGames(doc, Type::REMOTE_REC_GAMES, "1", parser.LanguageCode());
  EXPECT_TRUE(set);
  return set ? *set : RecommendedGames{};
}

TEST(RidAzuroParser, ConditionsOutOfRangeOrOfAnotherTypeKeepTheSetsDefaults) {
  struct Case {
    Json conditions;
    int minStars;  // the "minStars" given, or -1 for none
    int launches, stars, retention;
    float seconds;
  };
  // The defaults are 3 launches, 4 stars, 3 for retention and 90 seconds. Each value falls back
  // alone: the second row keeps its 2 minutes as 120 seconds while launches stay 3. The last two
  // rows hold the ends of the ranges, which still count: 0 to 50, 0 to 600 minutes (36000
  // seconds), and 1 to 5 stars. The rows before them step just outside, as with 51, 601 and 6, or
  // use another type or a fraction.
  const Case cases[] = {
      {{{"appOpens", 5}, {"activeMins", 1.5}, {"retention", 7}}, 3, 5, 3, 7, 90},
      {{{"activeMins", 2}}, 5, 3, 5, 3, 120},
      {Json::object(), -1, 3, 4, 3, 90},
      {{{"appOpens", "5"}, {"activeMins", true}, {"retention", nullptr}}, 0, 3, 4, 3, 90},
      {{{"appOpens", 1e300}, {"activeMins", -1}, {"retention", 51}}, 6, 3, 4, 3, 90},
      {{{"appOpens", 2.5}, {"activeMins", 601}, {"retention", -1}}, 99999999, 3, 4, 3, 90},
      {{{"appOpens", 0}, {"activeMins", 0}, {"retention", 0}}, 1, 0, 1, 0, 0},
      {{{"appOpens", 50}, {"activeMins", 600}, {"retention", 50}}, 5, 50, 5, 50, 36000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.conditions.dump() + " minStars " + std::to_string(c.minStars));
    Json doc = CrossPromoServer::document("x", c.conditions);
    // Erasing the key tests an absent value, which is another case than a value out of range such
    // as 0 or 6.
    if (c.minStars < 0) doc["RateThisGame"]["Config"].erase("minStars");
    else doc["RateThisGame"]["Config"]["minStars"] = c.minStars;
    const RecommendedGames set = Parse(doc);
    EXPECT_EQ(set.rtgMinLaunches, c.launches);
    EXPECT_EQ(set.rtgMinStars, c.stars);
    EXPECT_EQ(set.rtgRetention, c.retention);
    EXPECT_FLOAT_EQ(set.rtgMinSecs, c.seconds);
  }
}

TEST(RidAzuroParser, TextsFollowTheLanguageThenTheBackupThenTheDefaults) {
  Json doc = CrossPromoServer::document("x");
  doc["RateThisGame"]["Title"] = {{"en", "Rate it"}, {"fa", "امتیاز دهید"}};
  // With German alone here, the same entry gives "Bewerten" for de, but for fa it passes through
  // fa and en and ends at the default "Rate".
  doc["RateThisGame"]["Rate"] = {{"de", "Bewerten"}};
  doc["RateThisGame"].erase("ThankYou");
  const RecommendedGames persian = Parse(doc, "fa");
  EXPECT_EQ(persian.rtgTitleText, "امتیاز دهید");
  EXPECT_EQ(persian.rtgButtonText, "Rate") << "neither fa nor en: the default";
  EXPECT_EQ(persian.rtgThankYouText, "Thanks for voting!");
  EXPECT_EQ(persian.app1.appName, "x1") << "no fa name: the backup language";
  const RecommendedGames german = Parse(doc, "de");
  EXPECT_EQ(german.rtgTitleText, "Rate it");
  EXPECT_EQ(german.rtgButtonText, "Bewerten");
  EXPECT_EQ(german.app1.appName, "x1 DE");
  // The name in the backup language is kept beside the translated one.
  EXPECT_EQ(german.app1.defaultAppName, "x1");
  RidAzuroSettings settings;
  settings.mainLanguageISOCode = "de";
  EXPECT_EQ(RidAzuroParser(settings, "fa").LanguageCode(), "de") << "the settings' language comes first";
  EXPECT_EQ(RidAzuroParser(RidAzuroSettings{}, "fa").LanguageCode(), "fa");
}

TEST(RidAzuroParser, OutsideValuesAreCheckedBeforeTheyAreKept) {
  Json doc = CrossPromoServer::document("x");
  doc["RecommendedGames"]["app1"]["androidStoreUrl"] = "http://play.example.org/app1";
  doc["RecommendedGames"]["app2"]["androidStoreUrl"] = "javascript:alert(1)";
  // 301 bytes go in and 200 letters come out.
  doc["RecommendedGames"]["app3"]["appName"]["en"] = std::string(300, 'a') + "\x07";
  doc["RateThisGame"]["Config"]["androidStoreUrl"] = "market://details?id=x";
  doc["RateThisGame"]["Config"]["force"] = "yes";
  doc["RateThisGame"]["active"] = 1;
  // The 7 stands where the name of an app's entry belongs. It is passed over, and the apps are
  // then read from their usual entries.
  doc["RecommendedGames"]["appsAndroid"] = {{"app1", 7}};
  const RecommendedGames set = Parse(doc);
  EXPECT_EQ(set.app1.storeUrl, "");
  EXPECT_EQ(set.app2.storeUrl, "");
  EXPECT_EQ(set.app3.appName, std::string(200, 'a'));
  // A refused rate link is replaced by the default address, while a refused app link above becomes
  // empty.
  EXPECT_EQ(set.rtgUrl, RecommendedGames::kDefaultRateUrl);
  EXPECT_FALSE(set.rtgForce);
  EXPECT_FALSE(set.rtgActive) << "a number is not a boolean";
  EXPECT_EQ(set.app1.appName, "x1") << "keys of another type: the apps under app1..app3";
}

TEST(RidAzuroParser, RateThisGameOffOrMissingAndThePlatformSwitch) {
  Json off = CrossPromoServer::document("x");
  off["RateThisGame"]["activeAndroid"] = false;
  EXPECT_FALSE(Parse(off).rtgActive);
  Json missing = CrossPromoServer::document("x");
  // Without its Config the rating part is turned off, but the set itself is still returned with
  // the default limits.
  missing["RateThisGame"].erase("Config");
  const RecommendedGames set = Parse(missing);
  EXPECT_FALSE(set.rtgActive);
  EXPECT_EQ(set.rtgMinLaunches, 3);
  // A document that is no object at all gives no set, unlike one that just lacks a part.
  EXPECT_EQ(RidAzuroParser(RidAzuroSettings{}, "en")
                .GetRecommendedGames(Json::array(), Type::REMOTE_REC_GAMES, "1", "en")
                .has_value(),
            false);
}

TEST(RidAzuroParser, TheBuiltInSetHasThreeAppsWithIconsAndStarsInEveryLanguage) {
  const platform::files::Resources resources(platform::files::findAssetsFolder());
  for (const char* code : {"en", "de", "es", "it", "fr", "pt", "ru", "tr", "fa"}) {
    SCOPED_TRACE(code);
    // Of the three sources only the resources are given, so the built-in set has to come from the
    // assets alone.
    const RidAzuroParser parser(RidAzuroSettings{}, code, {nullptr, &resources, nullptr});
    const auto set = parser.GetRecommendedGames(Type::DEFAULT_REC_GAMES);
    ASSERT_TRUE(set);
    EXPECT_EQ(set->version, "default");
    for (int i = 0; i < 3; ++i) {
      EXPECT_TRUE(RecommendedGames::HasBothImages(set->app(i)));
      EXPECT_FALSE(set->app(i).appName.empty());
      EXPECT_TRUE(CrossPromoRules::IsStoreLink(set->app(i).storeUrl));
    }
    EXPECT_FALSE(set->starEmptyImage.empty());
    EXPECT_FALSE(set->starFullImage.empty());
    EXPECT_TRUE(set->rtgActive);
    // A new RecommendedGames holds the default title. A language whose title fell through to that
    // default would be caught here.
    if (std::string(code) != "en") {
      EXPECT_NE(set->rtgTitleText, RecommendedGames{}.rtgTitleText) << "translated";
    }
  }
}

TEST(CrossPromoRules, NamesAddressesAndTextsAreAcceptedOnlyInTheirPlainForm) {
  for (const char* name : {"icon.png", "app/icons/a-b_c.png", "x.json"})
    EXPECT_TRUE(CrossPromoRules::IsPlainRelativeName(name)) << name;
  // The escaped "%2e%2e/x" is refused as it stands, without being decoded first. "x..png" is
  // refused too, although its dots do not lead to a parent folder.
  for (const char* name : {"", "../x.png", "a/../x", "a//b", "/abs.png", "a\\b", "a?b", "a#b", "%2e%2e/x",
                           "https://x/y", "a/", ".", "a/./b", "x..png"})
    EXPECT_FALSE(CrossPromoRules::IsPlainRelativeName(name)) << name;
  for (const char* url : {"https://example.org/x", "http://127.0.0.1:8/x", "http://localhost/x", "http://[::1]:9/x"})
    EXPECT_TRUE(CrossPromoRules::IsFetchableUrl(url)) << url;
  for (const char* url : {"http://example.org/", "http://127.0.0.1.example.org/", "http://user@127.0.0.1/",
                          "ftp://127.0.0.1/", "https://", "https://a b/", "file:///etc/passwd"})
    EXPECT_FALSE(CrossPromoRules::IsFetchableUrl(url)) << url;
  EXPECT_TRUE(CrossPromoRules::IsStoreLink("https://play.example.org/app"));
  EXPECT_FALSE(CrossPromoRules::IsStoreLink("http://play.example.org/app"));
  // Control characters are dropped and not turned into spaces, so the letters close up.
  EXPECT_EQ(CrossPromoRules::PlainText("a\nb\tc\x7f"), "abc");
  EXPECT_EQ(CrossPromoRules::PlainText("\xff\xfe"), "");
  // The limit of 200 counts characters, not bytes: 199 letters and the ü make 200 characters but
  // 201 bytes. A cut at 200 bytes would split the ü; here it stays whole and the "!" goes.
  EXPECT_EQ(CrossPromoRules::PlainText(std::string(199, 'a') + "ü!"), std::string(199, 'a') + "ü");
}

TEST(CompactForm, ADocumentComesBackWholeAndDamagedBytesAreRefused) {
  const Json doc = CrossPromoServer::document("x");
  const std::string bytes = CompactForm::Write(doc);
  EXPECT_EQ(CompactForm::Read(bytes), doc);
  std::string flipped = bytes;
  // Changes a single bit in the middle, where the length and the beginning still look right.
  flipped[flipped.size() / 2] ^= 0x20;
  // Besides the changed bit there are a form one byte short, a bare beginning and the document as
  // plain JSON, which Read does not take in place of the compact form.
  for (const std::string& damaged :
       {flipped, bytes.substr(0, bytes.size() - 1), std::string("RAZ1"), std::string(), doc.dump()})
    EXPECT_FALSE(CompactForm::Read(damaged));
  std::string reason;
  // Forty brackets each way are valid JSON of 80 bytes, well below the limit of 1000, so the depth
  // is the one reason left to refuse it.
  EXPECT_FALSE(CompactForm::ParseText(std::string(40, '[') + std::string(40, ']'), 1000, &reason));
  EXPECT_EQ(reason, "nested deeper than 32");
  EXPECT_FALSE(CompactForm::ParseText(std::string(300, ' '), 100, &reason));
  EXPECT_FALSE(CompactForm::ParseText("{\"a\": ", 100, &reason));
}

TEST(RidAzuroLanguageManager, DeviceLanguagesAndTheGamesTextLanguagesGiveTheirCodes) {
  using RidAzuroModule::Utils::RidAzuroLanguageManager;
  EXPECT_EQ(RidAzuroLanguageManager::GetLanguageAbbr("German"), "de");
  EXPECT_EQ(RidAzuroLanguageManager::GetLanguageAbbr("ChineseTraditional"), "zh");
  // A language without a code of its own here gives English, as does the unknown number 42 below.
  EXPECT_EQ(RidAzuroLanguageManager::GetLanguageAbbr("Catalan"), "en");
  EXPECT_EQ(RidAzuroLanguageManager::GameTextLanguageCode(8), "fa");
  EXPECT_EQ(RidAzuroLanguageManager::GameTextLanguageCode(5), "pt");
  EXPECT_EQ(RidAzuroLanguageManager::GameTextLanguageCode(42), "en");
}

}  // namespace
