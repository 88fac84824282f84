// Reading hint headers and documents: the version comparison, presets, the
// defaults of missing keys, and what a document from outside may not do.
#include "modules/hints/hints_document.h"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "platform/view/utf8.h"
#include "support/log_capture.h"

namespace {

using namespace HintsManager;
using Json = nlohmann::json;

// Digit runs are compared from left to right as whole numbers, and other characters only separate
// them. "1.9" is below "1.10" because 9 < 10, and "v1.2b" reads as 1, 2. A missing run counts as
// zero: "2" equals "2.0", while "1.0" is below "1.0.1".
TEST(HintsDocument, VersionsAndDatesCompareRunByRunAsNumbersOfAnyLength) {
  // Forty digits are far beyond 64 bits, which hold at most 20, so a comparison that converts the
  // runs to integers would fail here.
  const std::string forty(40, '9');
  const struct {
    const char* a;
    std::string b;
    bool lower;
  } cases[] = {
      {"1.9", "1.10", true},
      {"1.10", "1.9", false},
      {"2", "2.0", false},
      {"2.0", "2", false},
      {"3.5", "12.24", true},
      {"12.24", "1.6", false},
      {"1.0", "1.0.1", true},
      {"1,2", "1.3", true},
      {"v1.2b", "1.3", true},
      {"", "0.1", true},
      {"0.0", "", false},
      {"007.1", "7.2", true},
      {"1.0", forty, true},
      {"1.0", forty + "." + forty, true},
      {"99999999999999999999999999999999999999.1", forty, true},  // 38 digits below 40 nines
  };
  // Each pair is also asked the other way round, which keeps IsLower and IsGreater in step.
  // Equality shows as false for both orders, as in the two rows with "2" and "2.0".
  for (const auto& c : cases) {
    EXPECT_EQ(IsLower(c.a, c.b), c.lower) << c.a << " < " << c.b;
    EXPECT_EQ(IsGreater(c.b, c.a), c.lower) << c.b << " > " << c.a;
  }
  EXPECT_FALSE(IsLower(forty, forty));
  // The longer run is the larger number although it begins with 1 and the other with 9, so the
  // digits cannot simply be compared as text.
  EXPECT_TRUE(IsLower(forty, "1" + forty));
}

// The name comes out of the served header and ends up in an address, so it has to be a bare file
// name with a stem and the .json ending. Slashes, a scheme, a query, an escape, a space or an
// empty stem rule it out.
TEST(HintsDocument, OnlyAPlainJsonFileNameIsFetchedBesideTheHeader) {
  const struct {
    const char* name;
    bool plain;
  } cases[] = {
      {"hintsFile.json", true},
      {"hints-1.1_b.json", true},
      {"../hintsFile.json", false},
      {"sub/hintsFile.json", false},
      {"https://evil.example/h.json", false},
      {"hintsFile.json?x=1", false},
      {"hintsFile.txt", false},
      {".json", false},
      {"hints%2Ffile.json", false},
      {"hints file.json", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsPlainJsonFileName(c.name), c.plain) << c.name;
}

// A header that is an object is still accepted with mistyped values, which are left as empty
// strings; a document that is no object gives no header at all. An empty version reads as zero and
// so does not count as newer than a real one.
TEST(HintsDocument, AHeaderValueOfAnotherTypeCountsAsMissing) {
  EXPECT_EQ(ReadHeader(Json{{"version", "1.2"}, {"hintsFile", "a.json"}})->version, "1.2");
  const auto mistyped = ReadHeader(Json{{"version", 1.2}, {"hintsFile", 7}});
  ASSERT_TRUE(mistyped);
  EXPECT_EQ(mistyped->version, "");
  EXPECT_EQ(mistyped->hintsFile, "");
  EXPECT_FALSE(ReadHeader(Json::array({1, 2})));
}

// Adds a preset "tip" with priority 1 and minLaunchNr 3 unless the settings bring presets of their
// own, so a test can pass just the flag it is about.
Json Document(Json hints, Json settings = Json::object()) {
  if (!settings.contains("presets")) settings["presets"] = {{"tip", {{"priority", 1}, {"minLaunchNr", 3}}}};
  return {{"HintsSettings", settings}, {"Hints", std::move(hints)}};
}

TEST(HintsDocument, AHintTakesThePresetsValuesOnlyWhereItHasNone) {
  LogCapture log;
  bool ok = false;
  const Json document = Document(Json::array({
      {{"preset", "tip"}, {"message", {{"en", "a"}}}},
      {{"preset", "tip"}, {"priority", 4}, {"minLaunchNr", 1}, {"message", {{"en", "b"}}}},
      {{"preset", "missing"}, {"message", {{"en", "c"}}}},
      {{"message", {{"en", "d"}}}},
  }));
  // ok starts as false, so the assertion below holds only if the parser has set it.
  const HintsSettingsSet set = ParseSettingsJson(&document, ok);
  ASSERT_TRUE(ok);
  ASSERT_EQ(set.hints.size(), 4u);
  // The first hint has no values of its own and takes 1 and 3 from "tip". The second names the
  // same preset but keeps its own 4 and 1.
  EXPECT_EQ(set.hints[0].priority, 1);
  EXPECT_EQ(set.hints[0].minLaunchNr, 3);
  EXPECT_EQ(set.hints[1].priority, 4);
  EXPECT_EQ(set.hints[1].minLaunchNr, 1);
  EXPECT_EQ(set.hints[2].priority, 0);  // a missing preset: own values, priority 0
  EXPECT_TRUE(log.contains("HintsScript.ParseSettingsJson: could not find node HintsSettings / presets / missing."));
  EXPECT_TRUE(log.contains("HintsScript.ParseSettingsJson: could not find preset with name missing"));
  EXPECT_EQ(set.hints[3].priority, -1);  // neither priority nor preset: never shown
  // "tip" is used by two hints and still has one entry, so a preset is stored once however often
  // it is named.
  ASSERT_EQ(set.presets.size(), 2u);
  EXPECT_EQ(set.presets[0].name, "tip");
  EXPECT_EQ(set.presets[1].name, "");  // the empty slot of the missing one
}

// Success and activity are separate results. A set switched off by a flag parses well but holds no
// hints, while a missing part or too many hints is a failure. A flag of the wrong type counts as
// missing, which leaves the set active.
TEST(HintsDocument, ADocumentWithoutItsPartsOrWithTooManyHintsGivesNoSet) {
  Json many = Json::array();
  // The <= makes one hint more than kMaxHints, the smallest number that is refused.
  for (std::size_t i = 0; i <= kMaxHints; ++i) many.push_back({{"priority", 1}, {"message", {{"en", "x"}}}});
  const struct {
    const char* what;
    Json document;
    bool success;
    bool active;
  } cases[] = {
      {"no HintsSettings", {{"Hints", Json::array()}}, false, false},
      {"no Hints", {{"HintsSettings", Json::object()}}, false, false},
      {"Hints a text", {{"HintsSettings", Json::object()}, {"Hints", "x"}}, false, false},
      {"too many hints", Document(many), false, false},
      {"active false", Document(Json::array({{{"priority", 1}}}), {{"active", false}}), true, false},
      {"activeAndroid false", Document(Json::array({{{"priority", 1}}}), {{"activeAndroid", false}}), true, false},
      {"active a text", Document(Json::array({{{"priority", 1}}}), {{"active", "no"}}), true, true},
      {"Hints an object", Document(Json{{"first", {{"priority", 1}}}, {"second", 3}}), true, true},
  };
  for (const auto& c : cases) {
    // ok starts as the opposite of the expected result, so a parser that leaves it untouched fails
    // the row.
    bool ok = !c.success;
    const HintsSettingsSet set = ParseSettingsJson(&c.document, ok);
    EXPECT_EQ(ok, c.success) << c.what;
    EXPECT_EQ(set.active, c.active) << c.what;
    if (!c.active) {
      EXPECT_TRUE(set.hints.empty()) << c.what;
    }
  }
  bool ok = true;
  EXPECT_FALSE(ParseSettingsJson(nullptr, ok).active);
  EXPECT_FALSE(ok);
}

// -1 and the empty string stand for a missing value. 1e30 and 99999999999 do not fit a 32-bit
// integer, 24 is past the last hour, and a version with other text behind it is dropped whole.
TEST(HintsDocument, ValuesOfAnotherTypeOrOutOfRangeCountAsMissing) {
  const Hint hint = ParseHintJson({{"activeAndroid", "false"},
                                   {"priority", "5"},
                                   {"minLaunchNr", 1e30},
                                   {"maxLaunchNr", 99999999999LL},
                                   {"minHour", 24},
                                   {"maxHour", -0.5},
                                   {"minGameVersion", 1.2},
                                   {"maxGameVersion", "1.2; rm -rf"},
                                   {"minDate", "12.24"},
                                   {"message", {{"en", 5}, {"de", "Hallo"}, {"xx", "no"}}}});
  // The text "false" is no boolean, so the flag keeps its default of true.
  EXPECT_TRUE(hint.activeAndroid);
  EXPECT_EQ(hint.priority, -1);
  EXPECT_EQ(hint.minLaunchNr, -1);
  EXPECT_EQ(hint.maxLaunchNr, -1);
  EXPECT_EQ(hint.minHour, -1);
  EXPECT_EQ(hint.maxHour, -1);
  EXPECT_EQ(hint.minGameVer, "");
  EXPECT_EQ(hint.maxGameVer, "");
  EXPECT_EQ(hint.minDate, "12.24");
  // The English entry is a number and "xx" is no known language, so just the German message is
  // left.
  ASSERT_EQ(hint.messages.size(), 1u);
  EXPECT_EQ(hint.messages[0].first, "de");
  // Zero is a real hour and a real launch number, which is why a missing value is marked with -1
  // and not 0.
  const Hint hours = ParseHintJson({{"minHour", 0}, {"maxHour", 23}, {"minLaunchNr", 0}});
  EXPECT_EQ(hours.minHour, 0);
  EXPECT_EQ(hours.maxHour, 23);
  EXPECT_EQ(hours.minLaunchNr, 0);
}

// The order matters because a text without a match falls back to the first message stored.
// nlohmann sorts the keys of an object by name, which would put "fa" before "jp", so the expected
// order has to come from the parser.
TEST(HintsDocument, MessagesAreKeptInLanguageOrderWithPersianBesideTheOthers) {
  const Hint hint = ParseHintJson({{"message", {{"fa", "سلام"}, {"tr", "Merhaba"}, {"en", "Hello"}, {"jp", "x"}}}});
  ASSERT_EQ(hint.messages.size(), 4u);
  EXPECT_EQ(hint.messages[0].first, "en");
  EXPECT_EQ(hint.messages[1].first, "jp");
  EXPECT_EQ(hint.messages[2].first, "tr");
  EXPECT_EQ(hint.messages[3].first, "fa");
}

// Control characters turn into spaces: the tab, the line break and the escape each become one. A
// byte that is not valid UTF-8 is replaced by U+FFFD, so the result can still be drawn.
TEST(HintsDocument, HintTextsArePlainAndCutTo300Characters) {
  EXPECT_EQ(PlainHintText("a\tb\nc\x1b[31m"), "a b c [31m");
  EXPECT_EQ(PlainHintText("<b>bold</b>"), "<b>bold</b>");  // shown as written: rich text stays off
  EXPECT_EQ(PlainHintText("\xff"
                          "ok"),
            "\xEF\xBF\xBD"
            "ok");
  // The word and its space are 5 characters but 9 bytes, so 300 characters take about 540 bytes. A
  // limit counted in bytes would cut the text too early and could split a letter.
  std::string persian;
  for (int i = 0; i < 1000; ++i) persian += "سلام ";
  const std::string cut = PlainHintText(persian);
  EXPECT_EQ(platform::utf8::length(cut), kMaxHintChars);
  EXPECT_EQ(platform::utf8::length(PlainHintText(std::string(5000, 'x'))), kMaxHintChars);
}

}  // namespace
