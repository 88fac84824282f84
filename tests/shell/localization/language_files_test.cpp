// Checks the nine packaged language files against the key list assets/localization-keys.txt.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files/locations.h"
#include "shell/localization/localization_file.h"
#include "shell/localization/localization_manager.h"
#include "shell/localization/text_language.h"

namespace {

std::string AssetPath(std::string_view name) {
  return (platform::files::findAssetsFolder() / std::string(name)).string();
}

// Binary mode keeps the bytes as they are, without line-ending conversion. On failure text is left
// untouched, so callers must look at the result.
bool ReadAsset(std::string_view name, std::string& text) {
  std::ifstream in(AssetPath(name), std::ios::binary);
  if (!in) return false;
  std::ostringstream content;
  content << in.rdbuf();
  text = content.str();
  return true;
}

// Key to where it is used, in file order.
std::vector<std::pair<std::string, std::string>> ReadKeyList() {
  std::string text;
  // EXPECT is used because ASSERT works only in functions that return void. A missing file gives
  // an empty list, which KeyListIsSortedUniqueAndDescribed then rejects.
  EXPECT_TRUE(ReadAsset("localization-keys.txt", text));
  std::vector<std::pair<std::string, std::string>> keys;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // Only the first tab separates: "A<tab>b<tab>c" gives the key "A" and the description
    // "b<tab>c". A line without a tab is reported and left out, so the remaining lines are still
    // checked.
    const std::size_t tab = line.find('\t');
    EXPECT_NE(tab, std::string::npos) << "no tab in: " << line;
    if (tab == std::string::npos) continue;
    keys.emplace_back(line.substr(0, tab), line.substr(tab + 1));
  }
  return keys;
}

// The "{n}" placeholders of a text; a brace outside one is reported as a stray brace.
struct Placeholders {
  // A multiset ignores order, which translations may change, but keeps the number of uses: "{0}
  // {0}" does not equal "{0}".
  std::multiset<std::string> tokens;
  bool strayBrace = false;

  explicit Placeholders(const std::string& text) {
    // In "a {0} {x}" the brace at 2 finds its digits ending at 4, so "{0}" is stored. The brace
    // before x has no digit after it and is stray, and so is the closing brace that follows.
    for (std::size_t at = 0; at < text.size(); ++at) {
      if (text[at] == '}') strayBrace = true;
      if (text[at] != '{') continue;
      std::size_t end = at + 1;
      while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
      // Three ways to fail: no digit as in "{}", the text ending too early as in "{1", or another
      // character after the digits as in "{1a}".
      if (end == at + 1 || end == text.size() || text[end] != '}') {
        strayBrace = true;
        continue;
      }
      tokens.insert(text.substr(at, end - at + 1));
      // Lands on the closing brace, which the loop's increment then steps over. Otherwise that
      // brace would be seen on its own and counted as stray.
      at = end;
    }
  }
};

// An empty text is blank too, because all_of is true for an empty range.
bool Blank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c == ' ' || c == '\t' || c == '\n'; });
}

// Texts that are the same word as in English in a language, as a native speaker writes them.
const std::map<std::string, std::set<std::string>> kSameAsEnglish = {
    {"Popup_OK", {"de", "it", "fr", "pt-BR"}},
    {"Popup_No", {"es", "it"}},
    {"Settings_Online", {"de", "it", "pt-BR"}},
    {"Settings_Offline", {"de", "it", "pt-BR"}},
    {"Settings_SpeedNormal", {"de", "es", "pt-BR", "tr"}},
    {"PLAYFAB_BOT", {"de", "it"}},
    {"Profile_Password", {"it"}},
};

// What was found out about one file while loading. Faults are collected here instead of being
// reported at once, so the tests can name the file with each one.
struct LanguageFile {
  std::string code;  // "de" of "localizedtext_de.json"
  std::string name;
  // False both for a file that could not be read and for one that could not be parsed.
  bool parsed = false;
  std::vector<std::string> problems;
  std::vector<std::string> repeated;
  std::map<std::string, std::string> texts;
};

class LanguageFilesTest : public ::testing::Test {
 protected:
  // Runs once for the whole suite, and its tests share the result through the static pointers;
  // TearDownTestSuite frees it.
  static void SetUpTestSuite() {
    keyList = new std::vector<std::pair<std::string, std::string>>(ReadKeyList());
    files = new std::vector<LanguageFile>();
    // Files are stored in the order of the language numbers. English() relies on this by taking
    // the front, and EveryFileLoadsThroughTheTable by using the language number as index.
    for (int language = 0; language < TextLanguage::Count; ++language) {
      LanguageFile file;
      file.name = std::string(TextLanguage::FileName(language));
      // Cuts out what lies between the underscore and ".json"; the 6 is the underscore plus those
      // five characters. For "localizedtext_de.json" that is 21 - 13 - 6 = 2 characters from
      // position 14, "de".
      file.code = file.name.substr(file.name.find('_') + 1, file.name.size() - file.name.find('_') - 6);
      std::string text;
      std::optional<LocalizationData> data;
      if (ReadAsset(file.name, text)) data = ParseLocalizationData(text, file.problems);
      file.parsed = data.has_value();
      if (data) {
        // emplace does not overwrite, so texts keeps the first value of a key and a later one only
        // puts the key into repeated.
        for (const LocalizationItem& item : data->items)
          if (!file.texts.emplace(item.key, item.value).second) file.repeated.push_back(item.key);
      }
      files->push_back(std::move(file));
    }
  }
  static void TearDownTestSuite() {
    delete files;
    delete keyList;
  }
  static const LanguageFile& English() { return files->front(); }

  static std::vector<std::pair<std::string, std::string>>* keyList;
  static std::vector<LanguageFile>* files;
};

std::vector<std::pair<std::string, std::string>>* LanguageFilesTest::keyList = nullptr;
std::vector<LanguageFile>* LanguageFilesTest::files = nullptr;

TEST_F(LanguageFilesTest, EveryFileParsesWithoutRepeatedKeys) {
  for (const LanguageFile& file : *files) {
    EXPECT_TRUE(file.parsed) << file.name << " is missing or not a language file";
    for (const std::string& problem : file.problems) ADD_FAILURE() << file.name << ": " << problem;
    for (const std::string& key : file.repeated) ADD_FAILURE() << file.name << " repeats " << key;
  }
}

TEST_F(LanguageFilesTest, KeyListIsSortedUniqueAndDescribed) {
  ASSERT_FALSE(keyList->empty());
  for (std::size_t i = 0; i < keyList->size(); ++i) {
    const auto& [key, where] = (*keyList)[i];
    EXPECT_FALSE(key.empty());
    EXPECT_FALSE(Blank(where)) << key << " has no description";
    // One strict comparison with the neighbour finds both a wrong order and a repeated key. The
    // order is by character code, so "PUSH_MESSAGE" comes before "Popup_OK".
    if (i > 0) {
      EXPECT_LT((*keyList)[i - 1].first, key) << "not sorted or repeated";
    }
  }
}

// Compares in both directions, so a failure names the very key that is missing or unlisted instead
// of just reporting two unequal sets.
TEST_F(LanguageFilesTest, EveryFileHoldsExactlyTheListedKeys) {
  std::set<std::string> listed;
  for (const auto& entry : *keyList) listed.insert(entry.first);
  ASSERT_EQ(files->size(), 9u);
  for (const LanguageFile& file : *files) {
    std::set<std::string> present;
    for (const auto& entry : file.texts) present.insert(entry.first);
    for (const std::string& key : listed) EXPECT_TRUE(present.count(key)) << file.name << " lacks " << key;
    for (const std::string& key : present) EXPECT_TRUE(listed.count(key)) << file.name << " has the unlisted " << key;
  }
}

TEST_F(LanguageFilesTest, NoTextIsEmpty) {
  for (const LanguageFile& file : *files)
    for (const auto& [key, value] : file.texts) EXPECT_FALSE(Blank(value)) << file.name << ": " << key;
}

TEST_F(LanguageFilesTest, PlaceholdersMatchEnglish) {
  for (const LanguageFile& file : *files)
    for (const auto& [key, value] : file.texts) {
      auto english = English().texts.find(key);
      if (english == English().texts.end()) continue;  // reported by the key check
      // English is compared with itself here, which proves nothing about its tokens, but its stray
      // braces are still checked.
      const Placeholders found(value);
      EXPECT_EQ(found.tokens, Placeholders(english->second).tokens) << file.name << ": " << key << " = " << value;
      // A brace that is not a whole placeholder would be shown as it stands.
      EXPECT_FALSE(found.strayBrace) << file.name << ": " << key << " = " << value;
    }
}

TEST_F(LanguageFilesTest, EveryLanguageHasItsOwnTexts) {
  for (const LanguageFile& file : *files) {
    // English would match itself on every key.
    if (file.code == "en") continue;
    for (const auto& [key, value] : file.texts) {
      auto english = English().texts.find(key);
      if (english == English().texts.end() || value != english->second) continue;
      // A text equal to the English one passes only if its key is listed for this very language:
      // "OK" for Popup_OK is accepted in "de" but would fail in "es".
      auto allowed = kSameAsEnglish.find(key);
      EXPECT_TRUE(allowed != kSameAsEnglish.end() && allowed->second.count(file.code))
          << file.name << ": " << key << " is the English text \"" << value << '"';
    }
  }
}

TEST_F(LanguageFilesTest, InvitationBodyLeavesTheInviterToFind) {
  // The receiving device takes the inviter's name from after the first ": " of the body, which is
  // this text followed by ": " and the name.
  for (const LanguageFile& file : *files) {
    // With a text such as "Play: now" the body would be "Play: now: X", and the receiver would
    // take "now: X" for the name.
    auto body = file.texts.find("PUSH_MESSAGE");
    if (body == file.texts.end()) continue;
    EXPECT_EQ(body->second.find(": "), std::string::npos) << file.name << ": " << body->second;
  }
}

TEST_F(LanguageFilesTest, EveryFileLoadsThroughTheTable) {
  // Feeds the manager from the same assets the fixture has read, so its table can be compared with
  // the separately parsed texts.
  LocalizationManager texts([](std::string_view name) {
    LocalizationManager::PackagedFile file;
    file.path = AssetPath(name);
    file.found = ReadAsset(name, file.text);
    return file;
  });
  for (int language = 0; language < TextLanguage::Count; ++language) {
    texts.LoadLocalizedText(TextLanguage::FileName(language));
    // One manager loads all languages in turn, so the count also shows that nothing of the
    // previous language stays behind.
    EXPECT_EQ(texts.TextCount(), keyList->size()) << TextLanguage::FileName(language);
    for (const auto& entry : *keyList)
      EXPECT_EQ(texts.GetLocalizedValue(entry.first), files->at(static_cast<std::size_t>(language)).texts[entry.first])
          << TextLanguage::FileName(language) << ": " << entry.first;
  }
}

}  // namespace
