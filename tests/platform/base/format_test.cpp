/*
 * Checks that replacement goes over the text once, and that a placeholder without an argument,
 * such as {2} with two arguments, stays as written.
 */
#include "platform/base/format.h"

#include <gtest/gtest.h>

namespace {

struct ReplaceCase {
  const char* text;
  const char* from;
  const char* to;
  const char* result;
};

TEST(ReplaceAll, EveryOccurrenceIsReplacedOnceAndNeverInsideWhatWasPutIn) {
  // Matches are taken from the left without overlap: in "aaa" the first "aa" becomes "b" and one
  // "a" remains. An empty search text changes nothing.
  const ReplaceCase cases[] = {
      {"@a and @a", "@a", "x", "x and x"},
      {"@a", "@a", "@a@a", "@a@a"},  // a value holding the token is not replaced again
      {"aaa", "aa", "b", "ba"},
      {"text", "", "x", "text"},
      {"", "a", "b", ""},
      {"\\\"q\\\"", "\\\"", "\"", "\"q\""},
  };
  for (const ReplaceCase& c : cases) EXPECT_EQ(platform::replaceAll(c.text, c.from, c.to), c.result) << c.text;
}

TEST(FormatIndexed, FillsTheIndexedPlaceholders) {
  EXPECT_EQ(platform::format("{0} resource is missing.", "RGMVersion"), "RGMVersion resource is missing.");
  EXPECT_EQ(platform::format("{1}{0}{2}", "a", "b"), "ba{2}");
}

}  // namespace
