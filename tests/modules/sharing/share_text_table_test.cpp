/*
 * Checks how XML text resources become tables of key and text: which elements each of the two
 * readers takes, how texts are cleaned, and what repeated keys, entities and unparsable documents
 * do. These tests pass strings straight to AddEntriesFromText, mostly through the read helper. The
 * last test instead writes files into a temporary folder and loads them through Resources, to see
 * which language is used when one fails. Tests that look for log lines create their LogCapture
 * before the calls that should write them.
 */
#include "modules/sharing/texts/share_text_table.h"

#include <gtest/gtest.h>

#include "platform/files/resources.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

namespace {

using ShareModule::TextReading;
using ShareModule::TextTable;

// Each call fills a table of its own, so no key from an earlier reading can count as a repeat.
TextTable read(std::string_view xml, bool light, ShareModule::TextCleaner clean = ShareModule::CleanShareText) {
  TextTable table;
  ShareModule::AddEntriesFromText(xml, "test", table, TextReading{light, false, std::move(clean)});
  return table;
}

TEST(ShareTextTable, TheLightweightReaderTakesEveryChildOfTheRootAndTheStandardOneEveryStringAtAnyDepth) {
  const char* xml =
      "<resources><string name=\"a\">one</string><text name=\"b\">two</text>"
      "<group name=\"g\"><string name=\"c\">three</string></group></resources>";
  // This reader looks at depth one only and ignores element names: g has no text of its own and
  // gives an empty entry, and c inside it is not reached.
  EXPECT_EQ(read(xml, true), (TextTable{{"a", "one"}, {"b", "two"}, {"g", ""}}));
  // Here the element name decides: b is a text element and g a group, so both stay out, while c is
  // found inside the group.
  EXPECT_EQ(read(xml, false), (TextTable{{"a", "one"}, {"c", "three"}}));
}

struct CleanCase {
  const char* content;
  const char* light;     // the share-text cleaning with the lightweight reader
  const char* standard;  // the same with the standard reader
  const char* social;    // the social cleaning with the lightweight reader
};

TEST(ShareTextTable, EscapedQuotesAndAmpersandsAreCleanedAsEachReaderLeavesThem) {
  // The lightweight reader leaves entities as written, so &amp; survives the share-text cleaning;
  // the standard reader has already decoded it. The social cleaning replaces &amp; itself but not
  // &#65; or &lt;, which is why the fourth row differs from the third.
  const CleanCase cases[] = {
      {R"(say \"hi\")", R"(say "hi")", R"(say "hi")", R"(say "hi")"},
      {R"(it\'s)", "it's", "it's", "it's"},
      {"fish &amp; chips", "fish &amp; chips", "fish & chips", "fish & chips"},
      {"&#65;&lt;", "&#65;&lt;", "A<", "&#65;&lt;"},
      {"Grüße, 你好 – ok", "Grüße, 你好 – ok", "Grüße, 你好 – ok", "Grüße, 你好 – ok"},
  };
  for (const CleanCase& c : cases) {
    const std::string xml = std::string("<r><string name=\"k\">") + c.content + "</string></r>";
    EXPECT_EQ(read(xml, true)["k"], c.light) << c.content;
    EXPECT_EQ(read(xml, false)["k"], c.standard) << c.content;
    EXPECT_EQ(read(xml, true, ShareModule::CleanSocialText)["k"], c.social) << c.content;
  }
}

TEST(ShareTextTable, AKeyThatComesAgainKeepsItsFirstTextAndTheRestIsStillRead) {
  LogCapture log;
  const char* xml = "<r><string name=\"a\">1</string><string name=\"a\">2</string><string name=\"b\">3</string></r>";
  for (bool light : {true, false}) EXPECT_EQ(read(xml, light), (TextTable{{"a", "1"}, {"b", "3"}})) << light;
  EXPECT_TRUE(log.contains("Share text key a comes again"));
}

TEST(ShareTextTable, NeitherReaderDeclaresOrExpandsEntities) {
  const char* xml =
      "<!DOCTYPE r [<!ENTITY boom \"BOOM\"><!ENTITY file SYSTEM \"file:///etc/passwd\">]>"
      "<r><string name=\"a\">x&boom;y</string><string name=\"b\">&file;</string></r>";
  for (bool light : {true, false}) {
    const TextTable table = read(xml, light);
    // A reader may also refuse the whole document: an empty table passes, since only expanded text
    // in an entry counts against it.
    for (const auto& [key, text] : table) {
      EXPECT_EQ(text.find("BOOM"), std::string::npos) << key;
      EXPECT_EQ(text.find("root:"), std::string::npos) << key;
    }
  }
}

TEST(ShareTextTable, ADocumentThatDoesNotParseAddsNothingAndIsLogged) {
  LogCapture log;
  // In order: no content, a closing tag that does not match, no markup, an unclosed root and two
  // roots. The second has already opened a string when it fails, so an empty table also shows that
  // nothing partial is kept.
  for (const char* broken : {"", "<r><string name=\"a\">x</r>", "not xml", "<r>", "<a/><b/>"}) {
    TextTable table;
    ShareModule::AddEntriesFromText(broken, "Broken", table, TextReading{});
    EXPECT_TRUE(table.empty()) << broken;
  }
  EXPECT_TRUE(log.contains("Text resource Broken does not parse"));
}

TEST(ShareTextTable, AMissingOrBrokenResourceFallsBackToTheEnglishOne) {
  TempFolder assets;
  assets.write("Texts/en_x.xml", "<r><string name=\"k\">english</string></r>");
  assets.write("Texts/de_x.xml", "<r><string name=\"k\">deutsch</string></r>");
  assets.write("Texts/fr_x.xml", "<r><string name=\"k\">broken</r>");
  const platform::files::Resources resources(assets.path());
  struct Case {
    const char* code;
    const char* text;
    const char* used;
  };
  // nl has no file and fr has one that does not parse; both end at the English text, and used
  // names the language really read.
  const Case cases[] = {
      {"de", "deutsch", "de"}, {"nl", "english", "en"}, {"fr", "english", "en"}, {"en", "english", "en"}};
  LogCapture log;
  for (const Case& c : cases) {
    std::string used;
    const TextTable table = ShareModule::LoadTextResource(&resources, "Texts/", c.code, "_x", TextReading{}, &used);
    EXPECT_EQ(table.at("k"), c.text) << c.code;
    EXPECT_EQ(used, c.used) << c.code;
  }
  EXPECT_TRUE(log.contains("Texts/nl_x resource is missing."));
  EXPECT_TRUE(log.contains("Reading the texts of en in place of nl"));
  // With no English file to fall back on, or no Resources at all, the answer is an empty table.
  const TempFolder empty;
  const platform::files::Resources none(empty.path());
  EXPECT_TRUE(ShareModule::LoadTextResource(&none, "Texts/", "de", "_x", TextReading{}).empty());
  EXPECT_TRUE(ShareModule::LoadTextResource(nullptr, "Texts/", "de", "_x", TextReading{}).empty());
}

}  // namespace
