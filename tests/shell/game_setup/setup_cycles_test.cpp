// The setup's cycles and rules as tables of cases.
#include "shell/game_setup/setup_cycles.h"

#include <gtest/gtest.h>

#include "config/globals.h"

namespace {

using namespace setup_cycles;

TEST(SetupCycles, OpponentsColoursAndTimesWrapAtBothEnds) {
  struct Case {
    // The new index is index plus step, brought into 0 to count - 1. A step back from 0 gives -1
    // and must become 7, where the plain C++ remainder would stay at -1. The last case takes no
    // step at all: an index of 9 out of 8 comes back as 1.
    int index, step, count, expected;
  } cases[] = {
      {0, -1, Globals::PREFS_MAXKILEVEL, 7}, {7, 1, Globals::PREFS_MAXKILEVEL, 0}, {3, 1, Globals::PREFS_MAXKILEVEL, 4},
      {3, -1, Globals::PREFS_MAXKILEVEL, 2}, {2, 1, Globals::PREFS_MAXCOLOR, 0},   {0, 1, Globals::PREFS_MAXCOLOR, 1},
      {3, 1, Globals::PREFS_MAXTIME, 0},     {1, 1, Globals::PREFS_MAXTIME, 2},    {9, 0, 8, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Wrap(c.index, c.step, c.count), c.expected) << c.index << " " << c.step << " of " << c.count;
}

TEST(SetupCycles, EveryOpponentHasTheLevelOfItsName) {
  // The level of an opponent stands in two tables, cpuSkill and Globals::cpuNames; whoever changes
  // one has to change the other.
  for (int n = 0; n < 8; ++n) EXPECT_EQ(cpuSkill[n], Globals::cpuNames[std::size_t(n)].level) << n;
  EXPECT_EQ(Wrap(0, -1, 8), 7);
  EXPECT_EQ(Globals::cpuNames[7].name, std::string_view("Nora"));
  EXPECT_EQ(cpuSkill[7], 3);
}

TEST(SetupCycles, PointsToWinGoRoundAndOtherValuesStay) {
  // Only 1, 3, 5 and 7 are in the cycle. A value such as 2 is handed back as it is and not moved
  // to a neighbour.
  const std::pair<int, int> cases[] = {{1, 3}, {3, 5}, {5, 7}, {7, 1}, {2, 2}, {0, 0}, {9, 9}};
  for (auto [points, next] : cases) EXPECT_EQ(NextPointsToWin(points), next) << points;
}

TEST(SetupCycles, CubeToggleFollowsThePointsAndTheRememberedChoice) {
  struct Case {
    int points;
    bool remembered;
    // The first value is isOn, the second whether the switch can be used: at 3 points without a
    // remembered choice it is off but usable.
    CubeToggle shown;
  } cases[] = {
      {1, true, {false, false}}, {1, false, {false, false}}, {3, true, {true, true}},
      {3, false, {false, true}}, {7, true, {true, true}},
  };
  for (const Case& c : cases) EXPECT_EQ(CubeToggleFor(c.points, c.remembered), c.shown) << c.points;
  // Cycling 1 -> 3 -> 5 -> 7 -> 1 -> 3 with the cube chosen before: off only at 1.
  int points = 1;
  for (bool expected : {true, true, true, false, true}) {
    points = NextPointsToWin(points);
    EXPECT_EQ(CubeToggleFor(points, true).isOn, expected) << points;
  }
}

TEST(SetupCycles, NameAnswers) {
  struct Case {
    int answer;
    const char* typed;
    // No value means that the name is left alone, which is not the same as an empty name. Answer
    // -1 gives that whatever was typed; an empty text with answer 0 takes the fallback.
    std::optional<std::string> name;
  } cases[] = {
      {-1, "", std::nullopt},
      {-1, "Anna", std::nullopt},
      {0, "", std::string("Opponent")},
      {4, "Anna", std::string("Anna")},
      {20, "ABCDEFGHIJKLMNOPQRST", std::string("ABCDEFGHIJKLMNOPQRST")},
  };
  for (const Case& c : cases) EXPECT_EQ(NameFromAnswer(c.answer, c.typed, "Opponent"), c.name) << c.answer;
}

TEST(SetupCycles, SkillBarsByLevel) {
  // The bar is (level + 1) / 4, so the lowest level still shows a quarter.
  const std::pair<int, float> cases[] = {{0, 0.25f}, {1, 0.5f}, {2, 0.75f}, {3, 1.0f}};
  for (auto [level, bar] : cases) EXPECT_FLOAT_EQ(SkillBar(level), bar);
}

}  // namespace
