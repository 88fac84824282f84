// Which hints may be shown now: the four tests as tables, then the top priority.
#include "modules/hints/viable_hints.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using namespace HintsManager;

// Both ends are inclusive, and -1 leaves an end open. With min 5 and max 2 the range wraps, so
// launches up to 2 and from 5 on show the hint while 3 and 4 fall in the gap. The right way round,
// 2..4 hides launch 5.
TEST(ViableHints, LaunchBoundsWrapWhenTheLowerIsAboveTheUpper) {
  const struct {
    int min, max;
    int launch;
    bool shown;
  } cases[] = {
      {5, 2, 1, true},  {5, 2, 2, true},   {5, 2, 3, false},  {5, 2, 4, false}, {5, 2, 5, true},   {5, 2, 50, true},
      {-1, 3, 3, true}, {-1, 3, 4, false}, {3, -1, 2, false}, {3, -1, 3, true}, {-1, -1, 9, true}, {2, 4, 5, false},
  };
  for (const auto& c : cases) {
    Hint hint;
    hint.minLaunchNr = c.min;
    hint.maxLaunchNr = c.max;
    EXPECT_EQ(PassesLaunches(hint, c.launch), c.shown) << c.min << ".." << c.max << " at " << c.launch;
  }
}

// The same wrapping serves a night: 22..6 shows hours 22, 23 and 0 to 6, and hides 7 to 21. The
// whole closing hour counts, as 8..12 still shows at 12.
TEST(ViableHints, HourBoundsWrapOverMidnight) {
  const struct {
    float min, max;
    int hour;
    bool shown;
  } cases[] = {
      {22, 6, 21, false}, {22, 6, 22, true},   {22, 6, 0, true},   {22, 6, 6, true},   {22, 6, 7, false},
      {8, 12, 7, false},  {8, 12, 8, true},    {8, 12, 12, true},  {8, 12, 13, false}, {-1, 5, 5, true},
      {-1, 5, 6, false},  {20, -1, 19, false}, {20, -1, 23, true}, {-1, -1, 3, true},
  };
  for (const auto& c : cases) {
    Hint hint;
    hint.minHour = c.min;
    hint.maxHour = c.max;
    EXPECT_EQ(PassesHour(hint, c.hour), c.shown) << c.min << ".." << c.max << " at " << c.hour;
  }
}

// Dates are month.day texts compared part by part, not as decimals. From "3.5" to "3.20" the day
// 3.10 is inside because 10 lies between 5 and 20; read as decimals, 3.10 would be below 3.5 and
// the hint would be hidden.
TEST(ViableHints, DateAndVersionBoundsCompareAsVersionsAndWrapOverTheNewYear) {
  const struct {
    const char* min;
    const char* max;
    int month, day;
    bool shown;
  } dates[] = {
      {"12.24", "1.6", 12, 23, false}, {"12.24", "1.6", 12, 24, true}, {"12.24", "1.6", 12, 31, true},
      {"12.24", "1.6", 1, 1, true},    {"12.24", "1.6", 1, 6, true},   {"12.24", "1.6", 1, 7, false},
      {"3.5", "3.20", 3, 10, true},    {"3.5", "3.20", 3, 21, false},  {"", "2.1", 1, 31, true},
      {"", "2.1", 2, 2, false},        {"11.1", "", 12, 1, true},      {"11.1", "", 10, 31, false},
  };
  for (const auto& c : dates) {
    Hint hint;
    hint.minDate = c.min;
    hint.maxDate = c.max;
    EXPECT_EQ(PassesDate(hint, MonthDayText(c.month, c.day)), c.shown)
        << c.min << ".." << c.max << " on " << MonthDayText(c.month, c.day);
  }
  // No part is padded with a zero, which is the form the bounds above are written in.
  EXPECT_EQ(MonthDayText(3, 7), "3.7");
  const struct {
    const char* min;
    const char* max;
    const char* version;
    bool shown;
  } versions[] = {
      {"1.2", "", "1.10", true},     {"1.10", "", "1.9", false},  {"", "1.9", "1.10", false},
      {"1.0", "1.0", "1.0.0", true}, {"2.0", "1.5", "1.4", true}, {"2.0", "1.5", "1.7", false},
  };
  // 1.10 is newer than 1.9 because the parts are numbers, and 1.0 equals 1.0.0 because an absent
  // last part makes no difference. A lower bound above the upper wraps here too: 2.0..1.5 shows
  // for 1.4 but not for 1.7.
  for (const auto& c : versions) {
    Hint hint;
    hint.minGameVer = c.min;
    hint.maxGameVer = c.max;
    EXPECT_EQ(PassesVersion(hint, c.version), c.shown) << c.min << ".." << c.max << " for " << c.version;
  }
}

// The text serves only to tell the hints apart afterwards. The other fields keep their defaults,
// so priority alone decides between hints made here.
Hint WithPriority(int priority, std::string text) {
  Hint hint;
  hint.priority = priority;
  hint.messages = {{"en", std::move(text)}};
  return hint;
}

TEST(ViableHints, OnlyTheTopPriorityStaysAndANegativeOneNever) {
  HintsSettingsSet set;
  set.active = true;
  set.hints = {WithPriority(1, "a"), WithPriority(2, "b"), WithPriority(2, "c"), WithPriority(-1, "d")};
  const auto viable = ViableHints(set, {.launchesNumber = 1, .appVersion = "1.0.0", .hour = 12, .date = "6.1"});
  ASSERT_EQ(viable.size(), 2u);
  EXPECT_EQ(viable[0].messages[0].second, "b");
  EXPECT_EQ(viable[1].messages[0].second, "c");
  // Being the highest of the list is not enough: -1 is the maximum here and still gives nothing.
  set.hints = {WithPriority(-1, "only")};
  EXPECT_TRUE(ViableHints(set, {}).empty());
  // Zero is still a valid priority. The top is taken after the platform filter; taken before it, 3
  // would be the top and the result would be empty.
  set.hints = {WithPriority(0, "x"), WithPriority(3, "y")};
  set.hints[1].activeAndroid = false;  // not on this platform: it does not count for the top either
  ASSERT_EQ(ViableHints(set, {}).size(), 1u);
}

TEST(ViableHints, AShuffleKeepsEveryHintOnce) {
  std::vector<Hint> hints;
  for (int i = 0; i < 20; ++i) hints.push_back(WithPriority(1, std::to_string(i)));
  // The shuffle works in place. Its order is random and is not checked; a hint overwritten by
  // another would leave fewer than 20 different texts in the set.
  ShuffleHints(hints);
  std::set<std::string> seen;
  for (const Hint& hint : hints) seen.insert(hint.messages[0].second);
  EXPECT_EQ(seen.size(), 20u);
}

}  // namespace
