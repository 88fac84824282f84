/*
 * Tests the range check a start record has to pass before a match is built from it. The first test
 * gives good records straight to CheckStartRecord. The second takes one entry at a time from the
 * table at the end, spoils a fresh match with it, and sends the result through the check alone,
 * through a simulation start with checking on, and through the same start with checking off. So it
 * shows both that a bad value is refused and that the flag decides whether a start looks for one.
 */
#include "simulation/start_record_check.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <limits>

#include "sim_fixture.h"

namespace {

using namespace simtest;

struct BadRecord {
  const char* name;
  // GoogleTest finds this by the argument's type and prints the entry's name when a case fails;
  // without it the parameter would be dumped as raw bytes.
  friend void PrintTo(const BadRecord& c, std::ostream* out) { *out << c.name; }
  std::function<void(RuntimeConfig&)> spoil;
};

class StartRecordCheck : public SimFixture, public ::testing::WithParamInterface<BadRecord> {};

TEST_F(StartRecordCheck, TheStandardStartAndAFinishedSideAreInRange) {
  std::string reason;
  EXPECT_TRUE(CheckStartRecord(freshMatch(), &reason)) << reason;
  RuntimeConfig bearingOff = freshMatch();
  // Each side still has 15 checkers, board and tray together: white has 1 on point 3 and 14 home,
  // black 15 on point 20 and none home. White counts are positive, black counts negative.
  bearingOff.point = std::vector<int32_t>(26, 0);
  (*bearingOff.point)[3] = 1;
  (*bearingOff.point)[20] = -15;
  bearingOff.home = std::vector<int32_t>{14, 0};
  EXPECT_TRUE(CheckStartRecord(bearingOff, &reason)) << reason;
}

TEST_P(StartRecordCheck, AValueOutOfRangeIsRefusedAndStartsNoMatch) {
  config = freshMatch();
  GetParam().spoil(config);
  std::string reason;
  EXPECT_FALSE(CheckStartRecord(config, &reason));
  EXPECT_FALSE(reason.empty());
  // Turning the record into bytes has to succeed with the bad value in place, since both starts
  // below read it from these bytes.
  auto bytes = RuntimeConfig::ToByteArray(config);
  ASSERT_TRUE(bytes);
  EXPECT_FALSE(Simulation<Game>::start(*bytes, {2, {}, &assets, &bus, true}, &reason));
  EXPECT_NE(reason.find("out of range"), std::string::npos) << reason;
  // A record of this device's own (a local match) is not checked: it starts.
  EXPECT_TRUE(Simulation<Game>::start(*bytes, {2, {}, &assets, &bus}, &reason)) << reason;
}

// The entry names become the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Fields, StartRecordCheck,
    ::testing::Values(BadRecord{"HugePointCount", [](RuntimeConfig& c) { (*c.point)[5] = 1342177280; }},
                      BadRecord{"SixteenOnAPoint", [](RuntimeConfig& c) { (*c.point)[6] = -16; }},
                      BadRecord{"SixteenWhiteCheckers", [](RuntimeConfig& c) { (*c.point)[2] = 1; }},
                      BadRecord{"SixteenBlackWithHome",
                                [](RuntimeConfig& c) {
                                  c.home = std::vector<int32_t>{0, 1};
                                }},
                      BadRecord{"HomeOfIntMin",
                                [](RuntimeConfig& c) {
                                  // INT_MIN has no positive counterpart in an int, so a check that
                                  // negated the count before comparing it would overflow.
                                  c.home = std::vector<int32_t>{INT_MIN, 0};
                                }},
                      BadRecord{"BlackOnWhitesBar", [](RuntimeConfig& c) { (*c.point)[0] = -1, (*c.point)[6] = -4; }},
                      BadRecord{"DieOfSeven",
                                [](RuntimeConfig& c) {
                                  c.dice = std::vector<int32_t>{7, 1, 0, 0};
                                }},
                      BadRecord{"NegativeDie",
                                [](RuntimeConfig& c) {
                                  // Zero fills an unused dice slot, as in 2, 6, 0, 0 for a plain
                                  // roll, so the value tried below the range is -1.
                                  c.dice = std::vector<int32_t>{-1, 1, 0, 0};
                                }},
                      BadRecord{"UsedMarkOfTwo",
                                [](RuntimeConfig& c) {
                                  c.diceUsed = std::vector<uint8_t>{2, 0, 0, 0};
                                }},
                      BadRecord{"CurrentColourTwo", [](RuntimeConfig& c) { c.currentColor = 2; }},
                      BadRecord{"StartColourNegative", [](RuntimeConfig& c) { c.startColor = -1; }},
                      BadRecord{"SeatColourOutOfRange", [](RuntimeConfig& c) { c.color1 = 7; }},
                      BadRecord{"CubeColourTwo", [](RuntimeConfig& c) { c.CubeColor = 2; }},
                      BadRecord{"CubeOverSixtyFour", [](RuntimeConfig& c) { c.CubeMultiplier = 1 << 30; }},
                      BadRecord{"CrawfordState", [](RuntimeConfig& c) { c.Crawford = 9; }},
                      BadRecord{"ForcedDieSeven", [](RuntimeConfig& c) { c.Forced1 = 7; }},
                      BadRecord{"ClockBelowNone", [](RuntimeConfig& c) { c.MaxTime = INT_MIN; }},
                      BadRecord{"NegativeSampleRange", [](RuntimeConfig& c) { c.MaxSample = -5; }},
                      BadRecord{"ComputerLevelNine", [](RuntimeConfig& c) { c.KILevelBlack = 9; }},
                      BadRecord{"HitWeightNotANumber",
                                [](RuntimeConfig& c) { c.KIAggroWhite = std::numeric_limits<float>::quiet_NaN(); }},
                      BadRecord{"BotAvatar", [](RuntimeConfig& c) { c.botavatar = INT_MAX; }},
                      BadRecord{"NegativeSeatFillTime",
                                [](RuntimeConfig& c) { c.FillRoomCooldown = FP::fromInt(-1); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
