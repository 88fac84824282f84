#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "opener_fixture.h"
#include "platform/device/clipboard.h"
#include "platform/device/device_info.h"
#include "platform/device/handset.h"
#include "platform/device/url_opener.h"
#include "platform/store/settings_store.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

using namespace platform::device;

namespace {

// Sets the locale variables for one case and restores them afterwards.
class LocaleEnvironment {
 public:
  // A null pointer means that the variable is unset for this case, which is not the same as set to
  // empty.
  LocaleEnvironment(const char* all, const char* messages, const char* lang) {
    // The one-character mark "\x01" stands for a variable that was unset, so the destructor can
    // remove it again instead of leaving it empty.
    for (const char* name : kNames) saved_.emplace_back(std::getenv(name) ? std::getenv(name) : "\x01");
    set("LC_ALL", all);
    set("LC_MESSAGES", messages);
    set("LANG", lang);
  }
  ~LocaleEnvironment() {
    for (std::size_t i = 0; i < 3; ++i) set(kNames[i], saved_[i] == "\x01" ? nullptr : saved_[i].c_str());
  }

 private:
  // Changes the environment of the whole process, so cases using it must not run side by side in
  // threads.
  static void set(const char* name, const char* value) {
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  // In the order of kNames; the destructor pairs the two by index.
  std::vector<std::string> saved_;
};

struct LocaleCase {
  // The first three are the input, null for unset; code and name are the expected answers.
  const char *all, *messages, *lang, *code, *name;
};

// Found by GoogleTest through its name to describe a failing case. Null is shown as "-", as
// streaming a null char pointer is undefined.
void PrintTo(const LocaleCase& c, std::ostream* out) {
  *out << "LC_ALL=" << (c.all ? c.all : "-") << " LC_MESSAGES=" << (c.messages ? c.messages : "-")
       << " LANG=" << (c.lang ? c.lang : "-");
}

class Languages : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(Languages, ComeFromTheLocaleEnvironment) {
  const LocaleCase& c = GetParam();
  // Must stay alive to the end of the test, since both calls below read the environment.
  LocaleEnvironment environment(c.all, c.messages, c.lang);
  EXPECT_EQ(DeviceInfo::languageCode(), c.code);
  EXPECT_EQ(DeviceInfo::languageName(), c.name);
}

// LC_ALL and LC_MESSAGES each win over LANG: pt_BR beats de_DE, fa_IR beats en_US. "C" and no
// locale at all count as English, and an unlisted language keeps its code but is named Unknown.
// For Chinese the region decides: TW and HK are traditional, CN simplified, none plain Chinese.
INSTANTIATE_TEST_SUITE_P(Locales, Languages,
                         ::testing::Values(LocaleCase{nullptr, nullptr, "de_DE.UTF-8", "de", "German"},
                                           LocaleCase{"pt_BR.UTF-8", nullptr, "de_DE.UTF-8", "pt", "Portuguese"},
                                           LocaleCase{nullptr, "fa_IR", "en_US.UTF-8", "fa", "Persian"},
                                           LocaleCase{nullptr, nullptr, "C.UTF-8", "en", "English"},
                                           LocaleCase{nullptr, nullptr, nullptr, "en", "English"},
                                           LocaleCase{nullptr, nullptr, "ca_ES@valencia", "ca", "Catalan"},
                                           LocaleCase{nullptr, nullptr, "tlh_KLINGON", "tlh", "Unknown"},
                                           LocaleCase{nullptr, nullptr, "zh_TW.UTF-8", "zh", "ChineseTraditional"},
                                           LocaleCase{nullptr, nullptr, "zh-HK", "zh", "ChineseTraditional"},
                                           LocaleCase{nullptr, nullptr, "zh_CN.UTF-8", "zh", "ChineseSimplified"},
                                           LocaleCase{nullptr, nullptr, "zh", "zh", "Chinese"}));

TEST(DeviceId, IsMadeOnceAndKeptInTheStore) {
  TempFolder folder;
  // Declared outside the scope so that it outlives the first store and can be compared with the id
  // read from the reopened file.
  std::string first;
  {
    platform::store::SettingsStore store(folder / "settings.sqlite");
    DeviceInfo device(store, "2.3.1");
    first = device.deviceId();
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(device.deviceId(), first);
    EXPECT_EQ(device.appVersion(), "2.3.1");
    EXPECT_EQ(DeviceInfo::platformName(), "other");
  }
  platform::store::SettingsStore reopened(folder / "settings.sqlite");
  EXPECT_EQ(DeviceInfo(reopened, "2.3.1").deviceId(), first);
  reopened.setString(DeviceInfo::kDeviceIdKey, "not-an-id");
  EXPECT_NE(DeviceInfo(reopened, "2.3.1").deviceId(), "not-an-id");  // a damaged id is made anew
}

TEST_F(Opener, PassesAnAllowedUrlAsOneArgument) {
  // Full of characters a shell would act on. Arriving unchanged as a single argument, with no file
  // x created, shows that no shell reads the URL.
  const std::string url = "https://example.org/share?text=a;b&c=$(touch${IFS}x)`id`";
  ASSERT_TRUE(opener.open(url, {"https", "mailto"}));
  EXPECT_EQ(opened(), "1\n" + url + "\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "x"));
}

TEST_F(Opener, RefusesOtherSchemesAndMalformedUrls) {
  LogCapture log;
  // Besides schemes that are not listed, these hold a space, a line break, a leading dash that a
  // program could take for an option, and an empty scheme.
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "no scheme", "https://a b", "https://a\nb",
                          "-x:https", ":nothing"})
    EXPECT_FALSE(opener.open(url, {"https", "mailto"})) << url;
  EXPECT_TRUE(log.contains("not allowed"));
  EXPECT_EQ(UrlOpener::schemeOf("MailTo:someone@example.org"), "mailto");
  EXPECT_TRUE(opener.open("MAILTO:someone@example.org", {"mailto"}));
  // An opener program that can't be started has to give false, even for an allowed URL.
  EXPECT_FALSE(UrlOpener("/nonexistent/opener").open("https://example.org", {"https"}));
}

TEST(Handsets, OffThePhoneOnlyLog) {
  LogCapture log;
  Handset handset;
  handset.vibrate();
  const PermissionRequest request = handset.requestNotificationPermission();
  EXPECT_FALSE(request.pending);
  EXPECT_FALSE(request.granted);
  // One line for the vibration and one for the permission request.
  EXPECT_EQ(log.lines.size(), 2u);
}

TEST(Clipboards, TheInProcessOneKeepsItsText) {
  MemoryClipboard clipboard;
  // Used through the base type, the way code that is handed some Clipboard would see it.
  Clipboard& any = clipboard;
  any.setText("https://example.org/invite");
  EXPECT_EQ(any.text(), "https://example.org/invite");
}

}  // namespace
