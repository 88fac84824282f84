// What the lobby takes from the other player's room and player properties.
#include "online/lobby/room_checks.h"

#include <gtest/gtest.h>

#include "simulation/online_start_check.h"

#include <cmath>
#include <limits>

namespace {

using platform::relay::PropertyValue;

// The stored type counts as well as the number: 2 passes as a uint8_t or an int32_t, but the
// double 2.0 and the text "2" are refused. A refusal is an empty optional, and a null pointer
// gives the same.
TEST(LobbyRoomChecks, OnlyTwoSeatsAreTakenAsARoomsMaxPlayers) {
  const struct {
    PropertyValue value;
    bool taken;
  } cases[] = {{PropertyValue(uint8_t(2)), true},        {PropertyValue(int32_t(2)), true},
               {PropertyValue(uint8_t(1)), false},       {PropertyValue(uint8_t(3)), false},
               {PropertyValue(uint8_t(0)), false},       {PropertyValue(2.0), false},
               {PropertyValue(std::string("2")), false}, {PropertyValue(), false}};
  for (const auto& c : cases) EXPECT_EQ(lobby::AcceptedMaxPlayers(&c.value).has_value(), c.taken);
  EXPECT_FALSE(lobby::AcceptedMaxPlayers(nullptr));
}

// Each row sets the end and the remaining seconds separately, because the two can disagree once
// the clock wraps: an end of 3.5 with 7.5 s left means the clock still stands 4 s before its wrap.
// With a countdown of 7 s, 8 s left passes and 20 s doesn't; 1 s past the end passes and 50 s
// doesn't.
TEST(LobbyRoomChecks, ASearchEndIsTakenOnlyWhenFiniteAndWithinOneCountdown) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  const struct {
    double end, remaining;
    bool taken;
  } cases[] = {
      {107, 7, true},       // just written by the master
      {101, 1, true},       // late in the countdown
      {99, -1, true},       // just ended
      {108, 8, true},       // within the clock slack
      {120, 20, false},     // a countdown longer than the search
      {1e12, 1e12, false},  // far in the future
      {50, -50, false},     // long ended
      {nan, nan, false},    // not a number
      {inf, inf, false},    // endless
      {-3, -3, false},      // before the clock starts
      {3.5, 7.5, true},     // across the clock's wrap: the remaining time counts
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.end);
    EXPECT_EQ(lobby::AcceptedTimer(c.end, c.remaining, 7).has_value(), c.taken);
  }
}

// A taken name is "Player#" and exactly ten uppercase hex digits whose value lies in a closed
// range. 7FF0BDBF is 2146483647 and 7FFFFFFF is 2147483647, the largest int32_t, so the range
// spans 1,000,000. The rows ending in BE and 80000000 lie one outside either end; nine or eleven
// digits, lowercase letters and a G fail on form alone.
TEST(LobbyRoomChecks, OnlyGeneratedNamesAreTakenForTheComputerPlayer) {
  const struct {
    const char* name;
    bool taken;
  } cases[] = {{"Player#007FF0BDBF", true},   {"Player#007FFFFFFF", true},
               {"Player#007FF0BDBE", false},  {"Player#0080000000", false},
               {"Player#007ff0bdbf", false},  {"Player#07FF0BDBF", false},
               {"Player#007FF0BDBF0", false}, {"player#007FF0BDBF", false},
               {"<b>Anna</b>", false},        {"", false},
               {"Player#007FF0BDBG", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PropertyValue value{std::string(c.name)};
    EXPECT_EQ(lobby::AcceptedBotName(&value).has_value(), c.taken);
  }
  // A property of another type is refused just as a missing one is, without being turned into
  // text.
  const PropertyValue number{int32_t(5)};
  EXPECT_FALSE(lobby::AcceptedBotName(&number));
  EXPECT_FALSE(lobby::AcceptedBotName(nullptr));
}

// Unlike the other checks, this one returns a plain number, so a seat has a picture whatever the
// property holds. The text "7" and the double 7.0 fall back to 4 although 7 is in range, because
// the type is wrong.
TEST(LobbyRoomChecks, ASeatShowsAvatarsOneToEightAndOtherwiseFour) {
  const struct {
    PropertyValue value;
    int shown;
  } cases[] = {{PropertyValue(int32_t(1)), 1},       {PropertyValue(int32_t(8)), 8}, {PropertyValue(uint8_t(6)), 6},
               {PropertyValue(int32_t(0)), 4},       {PropertyValue(int32_t(9)), 4}, {PropertyValue(int32_t(-1)), 4},
               {PropertyValue(std::string("7")), 4}, {PropertyValue(7.0), 4},        {PropertyValue(), 4}};
  for (const auto& c : cases) EXPECT_EQ(lobby::SeatAvatar(&c.value), c.shown);
  EXPECT_EQ(lobby::SeatAvatar(nullptr), 4);
}

}  // namespace
