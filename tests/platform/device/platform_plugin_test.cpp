#include "platform/device/platform_plugin.h"

#include <gtest/gtest.h>

#include <map>

#include "opener_fixture.h"
#include "platform/device/mail_link.h"
#include "platform/files/locations.h"
#include "platform/files/resources.h"
#include "support/log_capture.h"

using namespace platform::device;

namespace {

class Plugin : public Opener {
 protected:
  // Builds a plugin that sees only the given files, so a test decides which templates exist. The
  // map is captured by copy because the plugin outlives this parameter.
  PlatformPlugin plugin(std::map<std::string, std::string> files) {
    return PlatformPlugin(
        opener,
        [files](std::string_view name) -> std::optional<std::string> {
          // The key is turned into a std::string, as a map with the default comparison can't look
          // up a string_view.
          const auto found = files.find(std::string(name));
          if (found == files.end()) return std::nullopt;
          return found->second;
        },
        [] { return 70; }, {.socialPage = "https://social.example.org/maker", .platformName = "other"});
  }
  static std::string packaged(const std::string& name) {
    // The name must be that of a packaged file, since the optional is dereferenced directly.
    return *platform::files::Resources(platform::files::findAssetsFolder()).readPackagedFile(name);
  }
  // The one argument the opener got.
  std::string link() {
    const std::string text = opened();
    EXPECT_TRUE(text.starts_with("1\n")) << text;
    // Drops the count line in front and the line break at the end: "1\nabc\n" has 6 characters,
    // and 3 from position 2 are "abc".
    return text.size() > 3 ? text.substr(2, text.size() - 3) : text;
  }
};

}  // namespace

TEST_F(Plugin, SitesOpenOnlyWithHttps) {
  LogCapture log;
  auto p = plugin({});
  for (const char* url : {"http://example.org", "file:///etc/passwd", "mailto:a@example.org", "javascript:x", ""}) {
    forget();
    EXPECT_FALSE(p.loadSite(url)) << url;
    // The opener is a separate process, so a wrongly opened link would show up a little later;
    // nothingOpened waits 100 ms before it looks.
    EXPECT_TRUE(nothingOpened()) << url;
  }
  EXPECT_TRUE(log.contains("not allowed"));
  EXPECT_TRUE(p.loadSite("https://example.org/more?x=1"));
  EXPECT_EQ(link(), "https://example.org/more?x=1");
  // opened() returns as soon as the file exists, so without this the next link() could read the
  // previous link.
  forget();
  EXPECT_TRUE(p.openDezazUraziFacebook());
  EXPECT_EQ(link(), "https://social.example.org/maker");
  EXPECT_EQ(p.getCurrentVolumeInfo(), 70);
}

TEST_F(Plugin, TheMailComesFromTheLanguagesTemplateAsOneEncodedMailtoLink) {
  auto p = plugin({{"mail_lang/de_strings_mail.xml", packaged("mail_lang/de_strings_mail.xml")},
                   {"mail_lang/en_strings_mail.xml", packaged("mail_lang/en_strings_mail.xml")}});
  // The app name carries a line break and "&bcc=", which unencoded would add a recipient to the
  // mail. Both must end up inside the subject, as %0A and %26bcc%3D.
  ASSERT_TRUE(p.openMailbox("mail_lang/de_strings_mail.xml", "1.0 & more", "support@example.org",
                            "Back&gammon\n&bcc=evil@example.org"));
  const std::string de = link();
  EXPECT_TRUE(de.starts_with("mailto:support@example.org?subject=Feedback%20zu%20Back%26gammon%0A%26bcc%3Devil")) << de;
  EXPECT_NE(de.find("&body=Hallo%2C%0A%0Amein%20Feedback"), std::string::npos) << de;
  EXPECT_NE(de.find("Version%3A%201.0%20%26%20more%0APlattform%3A%20other"), std::string::npos) << de;
  EXPECT_EQ(de.find("&bcc"), std::string::npos);
  EXPECT_EQ(de.find('\n'), std::string::npos);
  forget();
  // A language without a template gets en's.
  ASSERT_TRUE(p.openMailbox("mail_lang/zh-rCN_strings_mail.xml", "unknown", "support@example.org", "Backgammon"));
  EXPECT_TRUE(link().starts_with("mailto:support@example.org?subject=Feedback%20on%20Backgammon&body=Hello%2C"));
}

TEST_F(Plugin, EveryPackagedTemplateReadsAndFillsIn) {
  for (const char* code : {"en", "de", "es", "it", "fr", "pt", "ru", "tr"}) {
    const auto mail =
        PlatformPlugin::ParseMailTemplate(packaged(std::string("mail_lang/") + code + "_strings_mail.xml"));
    ASSERT_TRUE(mail) << code;
    const std::string body = PlatformPlugin::Fill(mail->body, "Backgammon", "1.2.3", "other");
    EXPECT_NE(body.find("1.2.3"), std::string::npos) << code;
    EXPECT_NE(body.find("other"), std::string::npos) << code;
    // The subject is filled with an empty version and platform, so it is the app name alone that
    // is looked for.
    EXPECT_NE(PlatformPlugin::Fill(mail->subject, "Backgammon", "", "").find("Backgammon"), std::string::npos) << code;
  }
}

TEST_F(Plugin, BadTemplatesAndAddressesOpenNothing) {
  LogCapture log;
  // An external entity that points to a local file. The parser may refuse the template or leave
  // the entity unexpanded; what may not happen is that the file's text appears in the subject.
  const std::string entity =
      "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
      "<resources><string name=\"mail_subject\">&x;</string><string name=\"mail_body\">b</string></resources>";
  EXPECT_FALSE(PlatformPlugin::ParseMailTemplate("<resources><string name=\"mail_subject\">x"));
  if (auto mail = PlatformPlugin::ParseMailTemplate(entity)) {
    EXPECT_EQ(mail->subject.find("root"), std::string::npos);
  }
  auto none = plugin({});
  // With neither the German template nor the English fallback at hand, there is no mail to open.
  EXPECT_FALSE(none.openMailbox("mail_lang/de_strings_mail.xml", "v", "support@example.org", "App"));
  auto p = plugin({{"mail_lang/en_strings_mail.xml", packaged("mail_lang/en_strings_mail.xml")}});
  // A "?" or "&" in the address would start or extend the link's list of fields, so such addresses
  // are refused along with those that have no at sign or contain a space.
  for (const char* address : {"", "no-at-sign", "a@b?bcc=c@d", "a@b&cc=x", "a b@c"})
    EXPECT_FALSE(p.openMailbox("mail_lang/en_strings_mail.xml", "v", address, "App")) << address;
  EXPECT_TRUE(nothingOpened());
}

TEST(MailLinks, EveryPartIsPercentEncodedAndTheLinkStaysWithinTwoThousandCharacters) {
  // Letters, digits and - _ . ~ stay as they are; each other byte becomes % and two hex digits, so
  // a two-byte character takes six.
  EXPECT_EQ(percentEncoded("a-Z_0.9~ &=?#%\n\xC3\xA4"), "a-Z_0.9~%20%26%3D%3F%23%25%0A%C3%A4");
  std::string body;
  // 1500 characters of six each make 9000, far over the limit, so the body has to be cut.
  for (int i = 0; i < 1500; ++i) body += "\xD0\x96";  // six encoded characters each
  const std::string link = mailLink("support@example.org", "S", body);
  EXPECT_LE(link.size(), kMaxMailLinkChars);
  // With the check above this means that the link is filled as far as whole characters go: fewer
  // than six places may stay unused.
  EXPECT_GT(link.size(), kMaxMailLinkChars - 6);
  EXPECT_TRUE(link.ends_with("%D0%96"));  // never half a character
  // A second at sign makes the address invalid, and the answer is an empty link.
  EXPECT_EQ(mailLink("a@b@c", "s", "b"), "");
}
