/*
 * Captures what the Debug functions write and checks the time stamp, the channel switches and the
 * one filtered message, then the placeholder formatting and the bounds of Globals::random2. The
 * switches are process-wide, so the tests that change them put the old values back.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "config/debug.h"
#include "platform/base/random.h"
#include "support/log_capture.h"

namespace {

TEST(Debug, StampsEveryLineWithLocalTime) {
  LogCapture log;
  Debug::LogError("broken");
  ASSERT_EQ(log.lines.size(), 1u);
  const std::string& line = log.lines[0];
  ASSERT_EQ(line.size(), std::string("HH:mm:ss.fff: broken").size()) << line;
  for (size_t i : {0, 1, 3, 4, 6, 7, 9, 10, 11}) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(line[i]))) << line;
  EXPECT_EQ(line.substr(2, 1) + line.substr(5, 1) + line.substr(8, 1), "::.");
  EXPECT_EQ(line.substr(12), ": broken");
}

TEST(Debug, StandardChannelDropsOnlyClockAdjustmentsAtTheStart) {
  bool saved = Globals::LOG_STANDARD;
  Globals::LOG_STANDARD = true;
  LogCapture log;
  Debug::Log("Adjusting Clock: +3 ms");
  Debug::Log("Relay: Adjusting Clock: later words");
  // Restored before the assertions, because a failing ASSERT leaves the test at once and would
  // skip it.
  Globals::LOG_STANDARD = saved;
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("Relay: Adjusting"), std::string::npos);
}

TEST(Debug, ChannelsFollowTheirSwitches) {
  bool savedKi = Globals::LOG_KI, savedStandard = Globals::LOG_STANDARD;
  Globals::LOG_KI = false;
  Globals::LOG_STANDARD = false;
  LogCapture log;
  Debug::LogKI("hidden");
  Debug::Log("hidden too");
  Debug::Log("context line", LogContext{"Board"});  // writes always
  Debug::LogWarning("warned");
  Globals::LOG_KI = true;
  Debug::LogKI("shown");
  Globals::LOG_KI = savedKi;
  Globals::LOG_STANDARD = savedStandard;
  ASSERT_EQ(log.lines.size(), 3u);
  EXPECT_TRUE(log.contains("context line [Board]"));
  EXPECT_TRUE(log.contains("warned"));
  EXPECT_TRUE(log.contains("shown"));
}

TEST(Debug, FormatsIndexedPlaceholders) {
  EXPECT_EQ(platform::format("{1} vs {0}, {2}", "Liam", 3, true), "3 vs Liam, True");
  // An index without an argument, a name and an unclosed brace stay in the text as they are.
  EXPECT_EQ(platform::format("{5} {x} {", 1), "{5} {x} {");
}

TEST(GlobalsRandom, BothBoundsIncluded) {
  platform::random::seed(12345);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(Globals::random2(1, 1), 1);
  int above = 0, seenLow = 0, seenHigh = 0;
  const int draws = 20000;
  for (int i = 0; i < draws; ++i) {
    int value = Globals::random2(1, 100);
    ASSERT_GE(value, 1);
    ASSERT_LE(value, 100);
    above += value > 50;
    seenLow += value == 1;
    seenHigh += value == 100;
  }
  // Values 51 to 100 are half the range. An upper bound left out would give 49 / 99 = 0.495, still
  // within this tolerance, so only seenHigh notices it.
  EXPECT_NEAR(above / double(draws), 0.5, 0.02);
  EXPECT_GT(seenLow, 0);
  EXPECT_GT(seenHigh, 0);
}

}  // namespace
