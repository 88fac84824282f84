/*
 * Checks how LocalizationManager fills its table from JSON text or through a file reader, and what
 * lookups return afterwards. A load replaces the whole table; a missing or corrupt file leaves it
 * empty but ready, so lookups then answer with a not-found message. Log lines are part of the
 * expected behaviour and are read through LogCapture, which has to exist before the load under
 * test. FakePackage takes the place of the packaged files, and the last test covers which manager
 * becomes the shared instance.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/base/format.h"
#include "shell/localization/localization_manager.h"
#include "support/log_capture.h"

namespace {

// Small valid table used by most tests. It includes a key with an empty value, so that a text that
// is present but empty can be told from one that is missing.
constexpr const char* kGerman = R"({"items": [
  {"key": "Popup_OK", "value": "OK"},
  {"key": "Popup_cube", "value": "Möchtest du verdoppeln? Der Einsatz steigt auf {0}."},
  {"key": "Empty", "value": ""}
]})";

// Packaged files held in memory, read the way the platform reads them.
struct FakePackage {
  // std::less<> lets find take the string_view directly, without building a string for the lookup.
  std::map<std::string, std::string, std::less<>> files;
  std::vector<std::string> reads;

  LocalizationManager::FileReader reader() {
    // The reader holds a pointer to this package, so the package must outlive the manager. The
    // tests declare it first, and locals are destroyed in reverse order.
    return [this](std::string_view name) {
      reads.emplace_back(name);
      LocalizationManager::PackagedFile file;
      // Set whether or not the file is found, because the log line for a missing file shows this
      // path.
      file.path = platform::concat("package/", name);
      if (auto found = files.find(name); found != files.end()) {
        file.found = true;
        file.text = found->second;
      }
      return file;
    };
  }
};

struct LookupCase {
  const char* key;
  const char* expected;
};

TEST(LocalizationManagerTest, LooksUpKeysOfTheLoadedFile) {
  LocalizationManager texts;
  ASSERT_TRUE(texts.LoadLocalizedTextFromString(kGerman, "de"));
  // An empty key returns an empty text, not the not-found message. An unknown key comes back
  // inside the message.
  const LookupCase cases[] = {
      {"Popup_OK", "OK"},
      {"Popup_cube", "Möchtest du verdoppeln? Der Einsatz steigt auf {0}."},
      {"Empty", ""},
      {"", ""},
      {"Foo", "Localized text not found for key: Foo"},
      {"popup_ok", "Localized text not found for key: popup_ok"},  // keys are case-sensitive
  };
  for (const LookupCase& c : cases) EXPECT_EQ(texts.GetLocalizedValue(c.key), c.expected) << c.key;
  // A lookup returns the text with "{0}" still in it; putting in the number is up to the caller,
  // here with 4.
  EXPECT_EQ(platform::format(texts.GetLocalizedValue("Popup_cube"), 4),
            "Möchtest du verdoppeln? Der Einsatz steigt auf 4.");
  EXPECT_EQ(texts.TextCount(), 3u);
  // Unlike GetLocalizedValue, this lookup keeps the cases apart: an empty value is an empty text,
  // an unknown key is nullopt.
  EXPECT_EQ(texts.FindLocalizedValue("Popup_OK"), "OK");
  EXPECT_EQ(texts.FindLocalizedValue("Empty"), "");
  EXPECT_EQ(texts.FindLocalizedValue("Foo"), std::nullopt);
}

TEST(LocalizationManagerTest, NotReadyAndEmptyBeforeTheFirstLoad) {
  LocalizationManager texts;
  EXPECT_FALSE(texts.GetIsReady());
  EXPECT_EQ(texts.GetLocalizedValue("Popup_OK"), "Localized text not found for key: Popup_OK");
  EXPECT_EQ(texts.GetLocalizedValue(""), "");
}

TEST(LocalizationManagerTest, LoadsThePackagedFileByName) {
  FakePackage package;
  package.files["localizedtext_de.json"] = kGerman;
  LocalizationManager texts(package.reader());
  texts.LoadLocalizedText("localizedtext_de.json", "");
  // Exactly one read, with the name passed on unchanged.
  EXPECT_EQ(package.reads, std::vector<std::string>{"localizedtext_de.json"});
  EXPECT_TRUE(texts.GetIsReady());
  EXPECT_EQ(texts.GetLocalizedValue("Popup_OK"), "OK");
}

TEST(LocalizationManagerTest, MissingFileLeavesAnEmptyReadyTable) {
  FakePackage package;
  package.files["localizedtext_de.json"] = kGerman;
  LocalizationManager texts(package.reader());
  // Fills the table first, so that the count of 0 below shows it was cleared and not simply never
  // filled.
  texts.LoadLocalizedText("localizedtext_de.json");

  LogCapture log;
  texts.LoadLocalizedText("localizedtext_fa.json");
  EXPECT_TRUE(log.contains("Cannot find file: package/localizedtext_fa.json"));
  EXPECT_TRUE(texts.GetIsReady());
  EXPECT_EQ(texts.TextCount(), 0u);
  EXPECT_EQ(texts.GetLocalizedValue("Popup_OK"), "Localized text not found for key: Popup_OK");
}

TEST(LocalizationManagerTest, WithoutAReaderEveryFileIsMissing) {
  LocalizationManager texts;
  LogCapture log;
  texts.LoadLocalizedText("localizedtext_en.json");
  // There is no reader to supply a path, so the message holds the bare name without "package/".
  EXPECT_TRUE(log.contains("Cannot find file: localizedtext_en.json"));
  EXPECT_TRUE(texts.GetIsReady());
}

TEST(LocalizationManagerTest, ALaterLoadReplacesTheTable) {
  LocalizationManager texts;
  texts.LoadLocalizedTextFromString(kGerman, "de");
  texts.LoadLocalizedTextFromString(R"({"items": [{"key": "Popup_Yes", "value": "Sí"}]})", "es");
  EXPECT_EQ(texts.GetLocalizedValue("Popup_Yes"), "Sí");
  EXPECT_EQ(texts.GetLocalizedValue("Popup_OK"), "Localized text not found for key: Popup_OK");
  // The three German entries are gone; merging would have given four.
  EXPECT_EQ(texts.TextCount(), 1u);
}

struct CorruptCase {
  const char* name;
  const char* text;
  const char* logged;  // part of the log line that names the fault
};

// GoogleTest finds this by overload and prints the case name in its output instead of the raw
// bytes of the struct.
void PrintTo(const CorruptCase& c, std::ostream* out) { *out << c.name; }

class CorruptFileTest : public ::testing::TestWithParam<CorruptCase> {};

TEST_P(CorruptFileTest, IsLoggedAndLeavesAnEmptyReadyTable) {
  const CorruptCase& c = GetParam();
  LocalizationManager texts;
  // A good table comes first, so the checks show that a failed load drops the old texts instead of
  // keeping them.
  texts.LoadLocalizedTextFromString(kGerman, "de");
  LogCapture log;
  // The second argument only names the source in the log; the text itself is passed in directly.
  EXPECT_FALSE(texts.LoadLocalizedTextFromString(c.text, "package/localizedtext_ru.json"));
  EXPECT_TRUE(log.contains("Localized text file package/localizedtext_ru.json"));
  EXPECT_TRUE(log.contains(c.logged)) << log.lines.size() << " lines";
  EXPECT_TRUE(texts.GetIsReady());
  EXPECT_EQ(texts.TextCount(), 0u);
  EXPECT_EQ(texts.GetLocalizedValue("Popup_OK"), "Localized text not found for key: Popup_OK");
}

// The faults fall into three groups: text that is not JSON, JSON without an "items" array at the
// top, and a number too large for a double (1e999). In BrokenUtf8 the byte C3 opens a two-byte
// character, but 28 cannot continue it. The last argument builds the test names, so each case name
// must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Faults, CorruptFileTest,
    ::testing::Values(CorruptCase{"Empty", "", "not a JSON text"},
                      CorruptCase{"Truncated", R"({"items": [{"key": "Popup_OK", "value": "OK"})", "not a JSON text"},
                      CorruptCase{"BrokenUtf8", "{\"items\": [{\"key\": \"A\", \"value\": \"\xC3\x28\"}]}",
                                  "not a JSON text"},
                      CorruptCase{"TopLevelArray", R"([{"key": "Popup_OK", "value": "OK"}])", "no \"items\" array"},
                      CorruptCase{"NoItems", R"({"texts": []})", "no \"items\" array"},
                      CorruptCase{"ItemsNotArray", R"({"items": {"key": "Popup_OK"}})", "no \"items\" array"},
                      CorruptCase{"NumberOverflow", R"({"items": [{"key": "Popup_OK", "value": "OK", "size": 1e999}]})",
                                  "number overflow"}),
    [](const ::testing::TestParamInfo<CorruptCase>& info) { return std::string(info.param.name); });

TEST(LocalizationManagerTest, BadItemsAreLeftOutAndTheRestIsKept) {
  LocalizationManager texts;
  LogCapture log;
  // Bad items do not make the load fail: the result is still true, and of the seven items the two
  // good ones remain.
  EXPECT_TRUE(texts.LoadLocalizedTextFromString(R"({"items": [
    {"key": "Popup_OK", "value": "OK"},
    {"key": "Popup_No", "value": 7},
    {"key": "", "value": "empty key"},
    {"value": "no key"},
    "Popup_Yes",
    {"key": 3, "value": "number key"},
    {"key": "Popup_Cancel", "value": "Abbrechen"}
  ]})",
                                                "de"));
  EXPECT_EQ(texts.TextCount(), 2u);
  EXPECT_EQ(texts.GetLocalizedValue("Popup_Cancel"), "Abbrechen");
  EXPECT_EQ(texts.GetLocalizedValue("Popup_No"), "Localized text not found for key: Popup_No");
  // Items are numbered from zero, so Popup_No in second place is item 1. Items 2 to 5 are the
  // empty key, the missing key, the bare string and the numeric key; all four get the same
  // message.
  EXPECT_TRUE(log.contains("item 1 (Popup_No) has no value text"));
  for (int index : {2, 3, 4, 5})
    EXPECT_TRUE(log.contains(platform::concat("item ", index, " has no key text"))) << index;
}

TEST(LocalizationManagerTest, RepeatedKeyKeepsTheFirstText) {
  LocalizationManager texts;
  LogCapture log;
  texts.LoadLocalizedTextFromString(R"({"items": [
    {"key": "Popup_OK", "value": "OK"}, {"key": "Popup_OK", "value": "Okay"}]})",
                                    "de");
  EXPECT_EQ(texts.GetLocalizedValue("Popup_OK"), "OK");
  EXPECT_TRUE(log.contains("repeated key Popup_OK"));
}

TEST(LocalizationManagerTest, SocialTableStaysEmpty) {
  LocalizationManager texts;
  texts.LoadLocalizedTextFromString(kGerman, "de");
  // A key that the normal table holds is not found here, so loading a language file does not fill
  // the social table.
  EXPECT_EQ(texts.GetLocalizedSocialValue("Popup_OK"), "Localized text not found for key: Popup_OK");
}

TEST(LocalizationManagerTest, TheFirstTableBecomesTheInstance) {
  // Needs a process in which no manager is registered, so a test that registers one must let it be
  // destroyed before it ends.
  ASSERT_EQ(LocalizationManager::Instance(), nullptr);
  {
    LocalizationManager first;
    LocalizationManager second;
    EXPECT_TRUE(first.Register());
    EXPECT_FALSE(second.Register());
    EXPECT_TRUE(first.Register());  // registering again is harmless
    EXPECT_EQ(LocalizationManager::Instance(), &first);
  }
  // The registered manager has gone out of scope and must have cleared the instance, or the
  // pointer would dangle and a later one could not take its place.
  EXPECT_EQ(LocalizationManager::Instance(), nullptr);
  LocalizationManager later;
  EXPECT_TRUE(later.Register());
  EXPECT_EQ(LocalizationManager::Instance(), &later);
}

}  // namespace
