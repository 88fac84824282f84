/*
 * Checks that a usage event written as one JSON line reads back unchanged, that text is cut to a
 * byte bound without splitting a character, and that a damaged line yields no event. toJsonLine
 * and fromJsonLine are tested as a pair, so what one writes the other has to accept.
 */
#include "platform/analytics/usage_event.h"

#include <gtest/gtest.h>

using namespace platform::analytics;

TEST(UsageEvent, AnEventSurvivesItsLineWithOrderQuotesLineBreaksAndControlCharacters) {
  const UsageEvent event{
      1798578000123,
      "disco",
      {{"reason", "a \"quoted\"\nreason\t\\ with \x01 control"}, {"readyforaction", ""}, {"z", "1"}, {"a", "2"}},
      "analytics"};
  const std::string line = toJsonLine(event);
  EXPECT_EQ(line.find('\n'), std::string::npos);
  // 1798578000123 ms after the epoch is 21:00:00.123 UTC on this day; comparing timeMs below also
  // proves that the milliseconds survive the text form.
  EXPECT_TRUE(line.starts_with("{\"time\":\"2026-12-29T"));
  const auto back = fromJsonLine(line);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->timeMs, event.timeMs);
  EXPECT_EQ(back->name, event.name);
  EXPECT_EQ(back->parameters, event.parameters);  // order kept: z before a
  EXPECT_EQ(back->route, "analytics");
}

TEST(UsageEvent, ValuesAreCutToTheBoundAtACharacterAndInvalidBytesBecomeReplacements) {
  struct Case {
    std::string in;
    // Counted in bytes: two characters of two bytes each with max 3 keep just the first, as byte
    // three is half of the second.
    std::size_t max;
    std::string out;
  };
  const Case cases[] = {
      {"abc", 256, "abc"},
      {std::string(300, 'x'), 256, std::string(256, 'x')},
      {"\xC3\xA4\xC3\xA4", 3, "\xC3\xA4"},  // never half a character
      {"a\xFF"
       "b",
       256,
       "a\xEF\xBF\xBD"
       "b"},                                                          // a stray byte
      {"\xED\xA0\x80", 256, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate is no UTF-8
  };
  for (const Case& c : cases) EXPECT_EQ(boundedText(c.in, c.max), c.out) << c.in;
  const UsageEvent odd{0, "x", {{"k", "\xFF\xFE"}}, "analytics"};
  EXPECT_TRUE(fromJsonLine(toJsonLine(odd)));  // invalid UTF-8 never breaks the line
}

TEST(UsageEvent, LinesThatAreNoWholeEventAreRefused) {
  const std::string whole = toJsonLine({5000, "qd_null", {{"default", "null"}}, "analytics"});
  // The refused lines are one cut by three characters, an empty one, a top-level array, one with
  // fields missing, one with a number as parameter value and one with an unreadable time.
  for (const std::string& line :
       {whole.substr(0, whole.size() - 3), std::string(), std::string("[]"), std::string("{\"name\":\"x\"}"),
        std::string(R"({"time":"2026-12-29T21:00:00.000Z","name":"x","parameters":[["k",1]],"route":"analytics"})"),
        std::string(R"({"time":"yesterday","name":"x","parameters":[],"route":"analytics"})")})
    EXPECT_FALSE(fromJsonLine(line)) << line;
  EXPECT_TRUE(fromJsonLine(whole));
}
