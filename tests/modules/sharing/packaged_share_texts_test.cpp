// The packaged social texts, share texts and share mail templates.
#include <gtest/gtest.h>

#include <set>

#include "modules/sharing/social_script.h"
#include "modules/sharing/texts/share_languages.h"
#include "modules/sharing/texts/share_text_table.h"
#include "platform/device/url_opener.h"
#include "platform/files/locations.h"
#include "platform/files/resources.h"
#include "sharing_fixture.h"
#include "support/log_capture.h"

namespace {

// One kind of packaged file, with a name made of folder, code and suffix: "FBShareTexts/", "de"
// and "_fb_share" give FBShareTexts/de_fb_share. The suffix has to carry the extension where there
// is one, as the share mails show.
struct Family {
  const char* folder;
  const char* suffix;
  std::vector<std::string_view> codes;
  std::vector<std::string> keys;  // every key the game reads
};

// The entries of a packaged file by each reader; fails the test on a repeated or missing key.
void expectEveryKeyOnce(const std::string& name, const std::vector<std::string>& keys) {
  // An ASSERT leaves only this function, so after a bad file the caller's loop still goes on to
  // the next one.
  const platform::files::Resources resources(platform::files::findAssetsFolder());
  const std::optional<std::string> text = resources.readText(name);
  ASSERT_TRUE(text) << name;
  // Log and table are new for each reader; a shared table would let entries from the first reader
  // hide those the second one misses.
  for (bool light : {true, false}) {
    LogCapture log;
    ShareModule::TextTable table;
    ASSERT_TRUE(ShareModule::AddEntriesFromText(*text, name, table, ShareModule::TextReading{light}));
    // The finished table cannot show that a key was read twice, so the log message is the
    // evidence. Changing its wording in the parser would make this check pass without testing
    // anything.
    EXPECT_FALSE(log.contains("comes again")) << name;
    for (const std::string& key : keys) {
      ASSERT_TRUE(table.contains(key)) << name << " lacks " << key;
      EXPECT_FALSE(table.at(key).empty()) << name << " " << key;
    }
  }
}

TEST(PackagedShareTexts, EveryFileParsesWithBothReadersAndHoldsEachKeyTheGameReadsOnce) {
  const Family families[] = {
      {"SocialTranslations/",
       "_social_strings",
       std::vector<std::string_view>(std::begin(ShareModule::kSocialCodes), std::end(ShareModule::kSocialCodes)),
       {"mail_title_generic", "mail_body_generic", "twitter_generic", "whatsapp_generic", "telegram_generic",
        "line_generic", "imessage_generic"}},
      {"FBShareTexts/",
       "_fb_share",
       std::vector<std::string_view>(std::begin(ShareModule::kShareCodes), std::end(ShareModule::kShareCodes)),
       {"fb_abbr", "fb_invite_hello_paragraph", "fb_invite_install_paragraph", "fb_invite_userName_paragraph",
        "fb_invite_farewell_paragraph", "fb_invite_postscriptum_paragraph", "fb_share_title_paragraph",
        "fb_share_play_paragraph", "fb_share_userName_paragraph"}},
      {"ShareMailTranslations/",
       "_strings_share_mail.xml",
       std::vector<std::string_view>(std::begin(ShareModule::kShareCodes), std::end(ShareModule::kShareCodes)),
       {"subject", "body"}},
  };
  // Adding a language code to one of the lists makes its file required here, with the full set of
  // keys for that family.
  for (const Family& family : families)
    for (std::string_view code : family.codes)
      expectEveryKeyOnce(std::string(family.folder) + std::string(code) + family.suffix, family.keys);
}

class PackagedLinks : public SharingApp {};

// The limit applies to the finished link, with placeholders filled in, so a long player name of 64
// characters is used to stretch the texts.
TEST_F(PackagedLinks, EveryPrefilledLinkOfEveryLanguageStaysWithinTheOpenersLimit) {
  startApp();
  SocialManager::SocialScript& s = service();
  s.playerName = std::string(64, 'P');
  std::set<std::string> codes;
  // The numbers are cast straight to the enum, so its values 1 to 15 must stay the real languages.
  // ReInitLanguageValues has to follow the assignment, or the texts would still be those of the
  // language before.
  for (int language = 1; language <= 15; ++language) {
    s.gameLanguage = static_cast<SocialManager::SocialScript::GameLanguages>(language);
    s.ReInitLanguageValues();
    codes.insert(s.GetCountryCode());
    std::vector<std::string> filled;
    // The order of the keys matters: the links below take mail title, mail body, Twitter and
    // WhatsApp text by index 0 to 3.
    for (const char* key : {"mail_title_generic", "mail_body_generic", "twitter_generic", "whatsapp_generic"}) {
      filled.push_back(s.ApplyAllRegex(s.GetLangString(key)));
      // Any @ counts as an unfilled placeholder, so these packaged texts cannot contain a literal
      // one, such as in a mail address.
      EXPECT_EQ(filled.back().find('@'), std::string::npos) << "a placeholder left: " << filled.back();
    }
    for (const std::string& link :
         {SocialManager::SocialScript::MailLink(filled[0], filled[1], {}),
          SocialManager::SocialScript::TwitterLink(filled[2]), SocialManager::SocialScript::WhatsAppLink(filled[3])})
      EXPECT_LE(link.size(), platform::device::UrlOpener::kMaxLength) << s.GetCountryCode();
  }
  // Fifteen different codes prove that no language fell back to the code of another; two sharing
  // "en" would leave 14.
  EXPECT_EQ(codes.size(), 15u);
}

}  // namespace
