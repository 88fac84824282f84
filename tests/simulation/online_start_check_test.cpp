// What an online start holds: the generated names of computer players, and
// the online start the tools build passes the check the relay makes.
#include "simulation/online_start_check.h"

#include <gtest/gtest.h>

#include "simulation/new_game_record.h"

namespace {

using namespace sim;

TEST(OnlineStartCheck, AGeneratedNameIsPlayerHashAndTenUpperCaseHexDigitsWithinTheRange) {
  struct Case {
    const char* name;
    bool generated;
  };
  const Case cases[] = {
      {"Player#007FF0BDBF", true},    // the lowest, 2,146,483,647
      {"Player#007FFFFFFF", true},    // the highest, 2,147,483,647
      {"Player#007FF0BDBE", false},   // one below
      {"Player#0080000000", false},   // one above
      {"Player#007ff0bdbf", false},   // lower case
      {"Player#07FFFFFFF", false},    // nine digits
      {"Player#0007FFFFFFF", false},  // eleven
      {"player#007FFFFFFF", false},  {"Player 007FFFFFFF", false}, {"Player#007FFFFFFG", false}, {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsGeneratedBotName(c.name), c.generated) << c.name;
  EXPECT_EQ(GeneratedBotName(2146483647LL), "Player#007FF0BDBF");
  EXPECT_TRUE(IsGeneratedBotName(GeneratedBotName(2147000000LL)));
}

TEST(OnlineStartCheck, TheToolsOnlineStartPassesForEverySeedInBothModes) {
  for (int32_t seed = 1; seed <= 200; ++seed)
    for (bool expert : {false, true}) {
      std::string reason;
      EXPECT_TRUE(CheckOnlineStartRecord(NewOnlineGameRecord(seed, expert), &reason)) << seed << ": " << reason;
    }
}

}  // namespace
