/*
 * Drives the sharing service inside a started app and judges it by the links it hands to an opener
 * program, its log lines, its callbacks and the pictures it keeps. The channel table sends one
 * text through six senders, and sentText cuts off the address and decodes the rest. Each lastLink
 * call asks for the next link in order, so every recorded link has to be read once before the
 * following one can be checked. The NoApp tests use an opener that records nothing and count
 * callbacks over stepped frames instead.
 */
#include "modules/sharing/social_script.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/device/device_info.h"
#include "platform/device/url_escape.h"
#include "platform/device/url_opener.h"
#include "platform/files/data_folder.h"
#include "platform/view/image.h"
#include "sharing_fixture.h"
#include "support/log_capture.h"
#include "support/offscreen_view.h"

namespace {

using platform::device::unescape;
using SocialManager::SocialScript;

// The text a link carries after its channel's address, decoded as the channel encodes it.
struct Channel {
  const char* name;
  // Cut off the front of the link before decoding, so it has to reach exactly to where the text
  // begins.
  const char* address;
  // With false a plus stays a plus, so a channel that wrote spaces as plus signs would fail the
  // comparison.
  bool plusIsSpace;
  // A plain function pointer is enough because the lambdas in the table capture nothing.
  void (*send)(SocialScript&, const std::string&);
};

// The mail row's address contains the subject s that its lambda sends; the two have to change
// together.
const Channel kChannels[] = {
    {"twitter", SocialScript::TWITTER_URL_ADRESS, true,
     [](SocialScript& s, const std::string& text) { s.SendTwitterMessage(text); }},
    {"whatsapp", SocialScript::WHATSAPP_ADRESS, true,
     [](SocialScript& s, const std::string& text) { s.SendWhatsAppMessage(text); }},
    {"telegram", SocialScript::TELEGRAM_ADRESS, true,
     [](SocialScript& s, const std::string& text) { s.SendTelegram(text); }},
    {"line", SocialScript::LINE_ADRESS, false, [](SocialScript& s, const std::string& text) { s.SendLine(text); }},
    {"kakao", SocialScript::KAKAO_ADRESS, false, [](SocialScript& s, const std::string& text) { s.SendKakao(text); }},
    {"mail", "mailto:?subject=s&body=", false,
     [](SocialScript& s, const std::string& text) { s.SendInviteMail("s", text, {}); }},
};

class SocialScriptTest : public SharingApp {
 protected:
  // The text of the link a channel opened.
  std::string sentText(const Channel& channel, const std::string& text) {
    channel.send(service(), text);
    const std::string link = lastLink();
    EXPECT_TRUE(link.starts_with(channel.address)) << channel.name << ": " << link;
    // The expectation above only records a failure and goes on. Taking the smaller length keeps
    // substr from throwing when the link is shorter than the address, as with the empty string
    // lastLink gives when no link came.
    return unescape(std::string_view(link).substr(std::min(link.size(), std::strlen(channel.address))),
                    channel.plusIsSpace);
  }
};

TEST_F(SocialScriptTest, EveryChannelFillsTheTitleTokenInItsThreeLetterCases) {
  DeviceLanguage device("en_US.UTF-8");
  startApp();
  for (const Channel& channel : kChannels)
    EXPECT_EQ(sentText(channel, "Play @Gametitle, @GAMETITLE and @gametitle"),
              "Play Backgammon, Backgammon and Backgammon")
        << channel.name;
}

TEST_F(SocialScriptTest, EveryChannelCarriesSignsAndLettersBackToExactlyTheFilledText) {
  DeviceLanguage device("en_US.UTF-8");
  startApp();
  // The text is chosen to break a careless encoding: %41 must come back as written and not as A,
  // and the plus in 1+1 must not turn into a space on channels that read plus as one.
  const std::string text = "1+1 = 2 & #tag? a/b %41 \"q\" 'a' Grüße – 你好 @GameSite";
  const std::string filled = "1+1 = 2 & #tag? a/b %41 \"q\" 'a' Grüße – 你好 https://www.zelvogames.example/backgammon";
  for (const Channel& channel : kChannels) {
    EXPECT_EQ(sentText(channel, text), filled) << channel.name;
  }
  // LINE and Kakao keep the whole text in one component: nothing in it can end the text or add a parameter.
  service().SendLine(text);
  const std::string line = lastLink();
  service().SendKakao(text);
  const std::string kakao = lastLink();
  // The slashes of the address filled in for @GameSite are searched too, so they have to be
  // escaped like the rest.
  EXPECT_EQ(line.substr(std::strlen(SocialScript::LINE_ADRESS)).find_first_of("#&?/ "), std::string::npos) << line;
  EXPECT_EQ(kakao.substr(std::strlen(SocialScript::KAKAO_ADRESS)).find_first_of("#&?/ "), std::string::npos) << kakao;
}

TEST_F(SocialScriptTest, ASpaceIsPercentTwentyInTheMailAndPlusInTheWebAndWhatsAppLinks) {
  DeviceLanguage device("en_US.UTF-8");
  startApp();
  service().SendInviteMail("a b", "c d", {});
  EXPECT_EQ(lastLink(), "mailto:?subject=a%20b&body=c%20d");
  service().SendTwitterMessage("a b");
  EXPECT_EQ(lastLink(), std::string(SocialScript::TWITTER_URL_ADRESS) + "a+b");
  service().SendWhatsAppMessage("a b");
  EXPECT_EQ(lastLink(), "whatsapp://send?text=a+b");
  service().SendLine("a b");
  EXPECT_EQ(lastLink(), "line://msg/text/a%20b");
}

TEST_F(SocialScriptTest, EachRecipientIsCheckedEscapedAndJoined) {
  DeviceLanguage device("en_US.UTF-8");
  startApp();
  LogCapture log;
  // Eight of the ten are dropped: they hold a question mark, space, ampersand, hash, percent sign
  // or line break, have two @ signs, or have nothing before the @. Several of these would
  // otherwise start new parameters in the mail link.
  service().SendEmail("s", "b",
                      {"anna@example.org", "x@y.org?bcc=evil@z.org", "c d@e.org", "g@h.org&cc=j@k.org", "k@l.org#x",
                       "%41@b.org", "two@@at.org", "@no.org", "ctrl\n@x.org", "bo.b+1@example.org"});
  // The two that pass are joined by a comma, and the plus in bo.b+1 is written as %2B.
  EXPECT_EQ(lastLink(), "mailto:anna@example.org,bo.b%2B1@example.org?subject=s&body=b");
  EXPECT_TRUE(log.contains("not a plain mail address"));
  service().SendEmail("s", "b", {});
  EXPECT_EQ(lastLink(), "mailto:?subject=s&body=b");
}

struct LanguageCase {
  const char* locale;
  SocialScript::GameLanguages language;
  const char* code;
  const char* title;
};

TEST_F(SocialScriptTest, TheFirstTapWithNoServiceYetSendsTheTextsOfTheDeviceLanguage) {
  // Traditional Chinese gets the zh-rCN texts, Swedish has none and gets English, and the last row
  // shows a chosen game language winning over the device's.
  const LanguageCase cases[] = {
      {"de_DE.UTF-8", SocialScript::GameLanguages::AUTO, "de", "Spiel Backgammon mit mir!"},
      {"zh_TW.UTF-8", SocialScript::GameLanguages::AUTO, "zh-rCN", "和我一起玩Backgammon吧！"},
      {"sv_SE.UTF-8", SocialScript::GameLanguages::AUTO, "en", "Play Backgammon with me!"},
      {"ko_KR.UTF-8", SocialScript::GameLanguages::AUTO, "ko", "나와 함께 Backgammon 하자!"},
      {"en_US.UTF-8", SocialScript::GameLanguages::DUTCH, "nl", "Speel Backgammon met mij!"},
  };
  for (const LanguageCase& c : cases) {
    DeviceLanguage device(c.locale);
    startApp();
    SocialScript& first = service();
    if (c.language != SocialScript::GameLanguages::AUTO) {
      // The service already took its language from the device when it was made, so a new choice
      // needs ReInitLanguageValues to take effect.
      first.gameLanguage = c.language;
      first.ReInitLanguageValues();
    }
    EXPECT_EQ(first.GetCountryCode(), c.code) << c.locale;
    first.SendInviteMailPreFilled(SocialScript::ShareMethod::NORMAL);
    const std::string link = lastLink();
    const std::size_t body = link.find("&body=");
    ASSERT_NE(body, std::string::npos) << link;
    // 16 is the length of "mailto:?subject=", so this is the subject alone, up to the body
    // parameter.
    EXPECT_EQ(unescape(link.substr(16, body - 16), false), c.title) << c.locale;
    // "&body=" takes 6 of these characters, so at least 35 characters of escaped body must follow.
    EXPECT_GT(link.size() - body, 40u) << "a body was sent: " << link;
    // Ends the app, and with it the service, so that the next locale starts with none. The
    // fixture's folder and link count live on, and lastLink therefore asks for the next link in
    // the same record. The fixture runs TearDown once more at the end, on optionals that are
    // already empty.
    TearDown();
  }
}

TEST_F(SocialScriptTest, TheServiceIsMadeOnceAndASecondOneGoes) {
  startApp();
  SocialScript& first = service();
  EXPECT_EQ(&service(), &first);
  // A weak reference does not keep the second component alive, so it can tell whether the
  // component was destroyed after the frame.
  const auto second = app->runtime().createObject("Another").addComponent<SocialScript>().weakSelf();
  driver->step();
  EXPECT_TRUE(second.expired());
  EXPECT_EQ(SocialScript::Instance(), &first);
  EXPECT_EQ(first.screenshotTempFullFilename, (folder / "data" / "TempScreenshot.png").string());
}

TEST_F(SocialScriptTest, PlaceholdersTakeTheSettingsAndTheFallbackNamesStay) {
  startApp();
  SocialScript& s = service();
  s.playerName.clear();
  s.opponentName.clear();
  const std::string filled = s.ApplyAllRegex(
      "@PlayerName vs @opponentname: @NrOfLanguages, @LanguagesList, "
      "@DezazUraziSite, @RankNr");
  // The empty player name is replaced by the device name and the empty opponent name by Opponent.
  // The count 9 matches the nine languages listed, and @RankNr is not one of the tokens filled
  // here.
  EXPECT_EQ(filled, platform::device::DeviceInfo::deviceName() +
                        " vs Opponent: 9, English, German, Spanish, Italian, "
                        "French, Portuguese, Russian, Turkish and Persian, "
                        "https://www.zelvogames.example, @RankNr");
  EXPECT_EQ(s.opponentName, "Opponent");
  s.playerName = "Eve\n\x01";
  // The line break and the control character are removed from the name before it is filled in.
  EXPECT_EQ(s.ApplyUsername("@PlayerName"), "Eve");
  // An empty token matches nothing, so the text comes back unchanged.
  EXPECT_EQ(SocialScript::ApplyAllLetterSizes("@x @X", "", "v"), "@x @X");
}

TEST_F(SocialScriptTest, WithoutTheSettingsAssetTheDefaultsAreUsed) {
  // Has to be set before startApp, which reads it while building the app's configuration.
  assets = folder / "no-assets";
  std::filesystem::create_directories(*assets);
  startApp();
  SocialScript& s = service();
  // The default differs from the 9 that the real settings give, so it shows that those were not
  // read.
  EXPECT_EQ(s.supportedLanguagesNr, 15);
  EXPECT_EQ(s.appNameRegex, "@Gametitle");
  EXPECT_EQ(s.ApplyAppName("@Gametitle"), "Backgammon");
  EXPECT_TRUE(s.socialTranslationsDict().empty());
}

// ---- No app

class NoApp : public SocialScriptTest {
 protected:
  // The script needs the execute permission to run as an opener. It records no links, so lastLink
  // is of no use after this; tests look at calls.
  void startWith(const char* openerScript) {
    folder.write("quiet", openerScript);
    std::filesystem::permissions(folder / "quiet", std::filesystem::perms::owner_all);
    startApp((folder / "quiet").string());
  }
  int calls = 0;
  SocialScript::NoAppCallback counted() {
    return [this] { ++calls; };
  }
};

TEST_F(NoApp, AMessengerThatDoesNotTakeTheFocusRunsTheCallbackOnceHalfASecondLater) {
  startWith("#!/bin/sh\nexit 0\n");
  service().SendWhatsAppMessagePreFilled(SocialScript::ShareMethod::NORMAL, counted());
  // A step is a sixtieth of a second: 24 frames stay below the half second, and the 12 after them
  // bring it to 0.6 s.
  driver->step(24);  // 0.4 s
  EXPECT_EQ(calls, 0);
  driver->step(12);
  EXPECT_EQ(calls, 1);
  driver->step(60);
  EXPECT_EQ(calls, 1);
  for (auto send : {&SocialScript::SendTelegramPreFilled, &SocialScript::SendLinePreFilled}) {
    (service().*send)(SocialScript::ShareMethod::NORMAL, counted());
    driver->step(36);
  }
  // One from WhatsApp and one each from Telegram and LINE, whose 36 frames also pass the half
  // second.
  EXPECT_EQ(calls, 3);
}

TEST_F(NoApp, APauseAfterOpeningMeansTheMessengerCameAndNothingRuns) {
  startWith("#!/bin/sh\nexit 0\n");
  service().SendWhatsAppMessagePreFilled(SocialScript::ShareMethod::NORMAL, counted());
  driver->step(5);
  // A messenger coming to the front shows up as a pause of the game. It falls about 0.08 s after
  // the link was opened, well before the callback is due, and the 60 frames after it pass that
  // time.
  app->runtime().setPaused(true);
  app->runtime().setPaused(false);
  driver->step(60);
  EXPECT_EQ(calls, 0);
}

TEST_F(NoApp, ARefusedLinkOrNoOpenerIsReportedAtOnceOnEveryChannel) {
  startWith("#!/bin/sh\nexit 0\n");
  // The text alone is as long as a whole link may be, so with any address before it the link is
  // too long.
  const std::string tooLong(platform::device::UrlOpener::kMaxLength, 'x');
  service().SendWhatsAppMessage(tooLong, counted());
  // No frame has been stepped since the call, so the callback ran inside it and not from the
  // half-second timer.
  EXPECT_EQ(calls, 1);
  service().SendTwitterMessage(tooLong, counted());
  EXPECT_EQ(calls, 2);
  service().SendKakao(tooLong, counted());
  EXPECT_EQ(calls, 3);
  service().SendInviteMail("s", tooLong, {}, counted());
  EXPECT_EQ(calls, 4);
  // A full second more shows that no timer was left to report the same failure again.
  driver->step(60);
  EXPECT_EQ(calls, 4);
  TearDown();
  startApp("/nonexistent/opener");
  service().SendInviteMailPreFilled(SocialScript::ShareMethod::NORMAL, counted());
  EXPECT_EQ(calls, 5);
  // This takes the opener service away altogether, where the case before it had one whose program
  // does not exist.
  app->runtime().provide<platform::device::UrlOpener>(nullptr);
  service().SendTwitterMessagePreFilled(SocialScript::ShareMethod::NORMAL, counted());
  EXPECT_EQ(calls, 6);
}

// ---- Texts and pictures

TEST_F(SocialScriptTest, LineBreakHelpersTurnEscapesAndNewlinesIntoBreaks) {
  // The input is a raw string, so \n and \r are a backslash and a letter here. \t is left as it
  // is, and so is the backslash at the end, which has no letter after it.
  EXPECT_EQ(SocialScript::TurnSlashToBr(R"(a\nb\rc\td\)"), R"(a<br>b<br>c\td\)");
  EXPECT_EQ(SocialScript::TurnNewLineToBr("a\nb\n"), "a<br>b<br>");
  EXPECT_EQ(SocialScript::CleanStringValueByReplacements(R"(\"x\" \'y\' &amp;)"), "\"x\" 'y' &");
  EXPECT_EQ(SocialScript::MyEscapeURL("a b+c"), "a%20b%2Bc");
  // A value outside the enum gets the generic family.
  EXPECT_EQ(SocialScript::Family(static_cast<SocialScript::ShareMethod>(7)), "generic");
  EXPECT_EQ(SocialScript::Family(SocialScript::ShareMethod::SUMMUP_ONLINE), "result_online");
}

TEST_F(SocialScriptTest, AnImageWiderThanThePictureLeftOfItIsDrawnFlushWithTheRightEdge) {
  platform::Image picture(10, 4, platform::Color::hex(0x000000));
  platform::Image image(4, 2, platform::Color::hex(0xFF0000));
  image.setPixel(0, 0, platform::Color::clear());
  const platform::Image drawn = SocialScript::AddImageToTexture(image, picture, 8, 1);
  // x moved to 10 - 4 = 6; the image's clear corner leaves the picture as it was.
  EXPECT_EQ(drawn.pixel(6, 1).r, 0);
  // The image's two rows land on rows 1 and 2 and its columns on 6 to 9, so column 5 and row 3
  // must stay black.
  EXPECT_EQ(drawn.pixel(7, 1).r, 255);
  EXPECT_EQ(drawn.pixel(6, 2).r, 255);
  EXPECT_EQ(drawn.pixel(5, 1).r, 0);
  EXPECT_EQ(drawn.pixel(9, 2).r, 255);
  EXPECT_EQ(drawn.pixel(9, 3).r, 0);
  platform::Image half(2, 2, platform::Color::hex(0x0000FF, 128));
  const platform::Image blended =
      SocialScript::AddImageToTexture(half, platform::Image(2, 2, platform::Color::hex(0xFF0000)), 0, 0);
  // Alpha 128 of 255 is about 0.502: blue becomes 255 * 0.502 = 128 and red 255 * 0.498 = 127. The
  // tolerance of 2 leaves room for rounding, and the result stays opaque.
  EXPECT_NEAR(blended.pixel(0, 0).r, 127, 2);
  EXPECT_NEAR(blended.pixel(0, 0).b, 128, 2);
  EXPECT_EQ(blended.pixel(0, 0).a, 255);
}

TEST_F(SocialScriptTest, TheTemporaryScreenshotIsReadOnlyFromItsFileInTheDataFolder) {
  startApp();
  SocialScript& s = service();
  LogCapture log;
  s.LoadTempScreenshot();
  EXPECT_TRUE(log.contains("Could not find file under: " + s.screenshotTempFullFilename));
  EXPECT_TRUE(s.instagramTexture.empty());
  std::filesystem::create_symlink(folder / "elsewhere.png", folder / "data" / "TempScreenshot.png");
  // The link's target is a valid picture, so an empty texture can only come from refusing the
  // link.
  platform::Image(3, 2, platform::Color::hex(0x00FF00)).savePng((folder / "elsewhere.png").string());
  s.LoadTempScreenshot();
  EXPECT_TRUE(s.instagramTexture.empty()) << "a link is not followed";
  std::filesystem::remove(folder / "data" / "TempScreenshot.png");
  platform::Image(3, 2, platform::Color::hex(0x00FF00)).savePng(s.screenshotTempFullFilename);
  EXPECT_TRUE(SocialScript::DoesFileExist(s.screenshotTempFullFilename));
  s.LoadTempScreenshot();
  ASSERT_FALSE(s.instagramTexture.empty());
  EXPECT_EQ(s.instagramTexture.width(), 3);
  EXPECT_TRUE(log.contains("Found file under: " + s.screenshotTempFullFilename));
  EXPECT_FALSE(s.IsAppInstalled(SocialScript::WHATSAPP_BUNDLEID));
}

}  // namespace

namespace {

TEST_F(SocialScriptTest, AScreenshotIsTakenAtTheEndOfTheFrameKeptAndWrittenWhole) {
  startApp();
  SocialScript& s = service();
  LogCapture log;
  int done = 0;
  s.SaveScreenshot([&] { ++done; });
  // The request waits for the end of the frame; with no view attached it ends in a log line and
  // its callback is not run, then or later.
  driver->step();
  EXPECT_EQ(done, 0) << "no view, no picture";
  EXPECT_TRUE(log.contains("no view to read the screen from"));
  auto view = OffscreenView(app->runtime(), true);
  ASSERT_TRUE(view);
  view->draw(app->runtime());
  s.SaveScreenshot([&] { ++done; });
  EXPECT_EQ(done, 0) << "not before the end of the frame";
  driver->step();
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(log.contains("SocialScript.SaveScreenshot"));
  EXPECT_EQ(s.instagramTexture.width(), view->target().width());
  EXPECT_EQ(s.instagramTexture.pixel(3, 3).a, 255);
  EXPECT_TRUE(std::filesystem::exists(s.screenshotTempFullFilename));
  // No partly written file is left beside the finished one.
  EXPECT_FALSE(std::filesystem::exists(s.screenshotTempFullFilename + ".part"));
  // Cleared first, so the height below can only come from the saved file.
  s.instagramTexture = {};
  s.LoadTempScreenshot();
  EXPECT_EQ(s.instagramTexture.height(), view->target().height());
  // The view is a local and goes before the fixture's app, so it is detached while both still
  // exist.
  view->detach(app->runtime());
}

}  // namespace
