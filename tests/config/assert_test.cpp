/*
 * Checks that BG_ASSERT ends the process with its message when active and leaves its condition
 * unevaluated when compiled out.
 */
#include <gtest/gtest.h>

#include "config/assert.h"

namespace {

int evaluations = 0;
bool holds(bool value) {
  ++evaluations;
  return value;
}

TEST(AssertMacro, ABrokenInvariantStopsWithItsMessageAndCondition) {
  if (!BG_ASSERTS_ACTIVE) GTEST_SKIP() << "asserts are compiled out in this build";
  // The expected text is a regular expression, so the condition's parentheses are escaped.
  EXPECT_DEATH(BG_ASSERT(holds(false), "the fifteen checkers of a side"),
               "assertion failed: the fifteen checkers of a side \\(holds\\(false\\)\\)");
}

TEST(AssertMacro, AHoldingInvariantPassesAndIsEvaluatedOnlyWhenActive) {
  evaluations = 0;
  BG_ASSERT(holds(true), "never shown");
  EXPECT_EQ(evaluations, BG_ASSERTS_ACTIVE ? 1 : 0);
}

}  // namespace
