/*
 * Checks three pure decision functions of the table's buttons by rows of inputs and expected
 * statuses. Each group has a case struct, a parameterised fixture and one test body that passes a
 * row's inputs to the function and compares the answer. No app or scene is started and no state is
 * shared, so the rows can run in any order. A new rule is covered by adding a row, not by writing
 * another test body.
 */
#include "table/button_status.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using enum ButtonStatus;

struct SeatCase {
  const char* name;
  SeatButtonInputs in;
  ButtonStatus undo, autoRoll;
  // GoogleTest finds this overload by argument lookup and prints the row's name in a failure,
  // where it would otherwise dump the bytes of the struct.
  friend void PrintTo(const SeatCase& c, std::ostream* os) { *os << c.name; }
};

// Builds the inputs from a list of member pointers, so a row names just the flags it switches on.
// Flags left out keep the struct's own defaults; the rows read as "everything else is off" only
// while those defaults are false.
SeatButtonInputs seat(std::initializer_list<bool SeatButtonInputs::*> on) {
  SeatButtonInputs in;
  for (auto field : on) in.*field = true;
  return in;
}

using S = SeatButtonInputs;

class SeatButtons : public ::testing::TestWithParam<SeatCase> {};

TEST_P(SeatButtons, FollowTheRowOfTheSeat) {
  const SeatCase& c = GetParam();
  const auto out = GetSeatButtonStatus(c.in);
  EXPECT_EQ(out.undo, c.undo);
  EXPECT_EQ(out.autoRoll, c.autoRoll);
}

// Neighbouring rows isolate one input. Online, taking away undoAllowed or myColorOnMove hides undo
// but leaves the switch Available. Offline, a seat not on move has the switch Deactivated in
// hot-seat and Available against the computer. The cube hides the switch even at the opening roll.
// Row names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Rows, SeatButtons,
    ::testing::Values(
        SeatCase{"ComputerSeatShowsNothing", seat({&S::computer, &S::seatOnMove, &S::undoAllowed}), Hidden, Hidden},
        SeatCase{"OnlineOwnSeatOnMoveWithAMoveToTakeBack",
                 seat({&S::online, &S::mine, &S::myColorOnMove, &S::undoAllowed}), Available, Available},
        SeatCase{"OnlineOwnSeatOnMoveWithNothingToTakeBack", seat({&S::online, &S::mine, &S::myColorOnMove}), Hidden,
                 Available},
        SeatCase{"OnlineOwnSeatWhileTheOpponentMoves", seat({&S::online, &S::mine, &S::undoAllowed}), Hidden,
                 Available},
        SeatCase{"OnlineOpponentSeat", seat({&S::online, &S::myColorOnMove, &S::undoAllowed}), Hidden, Hidden},
        SeatCase{"OpeningRollShowsTheSwitchNotUsable", seat({&S::firstRoll, &S::seatOnMove, &S::undoAllowed}), Hidden,
                 Deactivated},
        SeatCase{"OfflineSeatOnMove", seat({&S::seatOnMove, &S::undoAllowed}), Available, Available},
        SeatCase{"OfflineSeatOnMoveWithNothingToTakeBack", seat({&S::seatOnMove}), Hidden, Available},
        SeatCase{"HotSeatSeatNotOnMove", seat({&S::hotseat, &S::undoAllowed}), Hidden, Deactivated},
        SeatCase{"AgainstTheComputerNotOnMove", seat({&S::undoAllowed}), Hidden, Available},
        SeatCase{"CubeEnabledHidesTheSwitch", seat({&S::cubeEnabled, &S::seatOnMove, &S::undoAllowed}), Available,
                 Hidden},
        SeatCase{"CubeEnabledAtTheOpeningRoll", seat({&S::cubeEnabled, &S::firstRoll}), Hidden, Hidden},
        SeatCase{"CubeEnabledOnlineOwnSeat", seat({&S::cubeEnabled, &S::online, &S::mine, &S::myColorOnMove}), Hidden,
                 Hidden}),
    [](const auto& info) { return std::string(info.param.name); });

struct RollCase {
  const char* name;
  RollButtonInputs in;
  ButtonStatus expected;
  friend void PrintTo(const RollCase& c, std::ostream* out) { *out << c.name; }
};

class RollButton : public ::testing::TestWithParam<RollCase> {};

TEST_P(RollButton, FollowsTheTurn) { EXPECT_EQ(GetRollButtonStatus(GetParam().in), GetParam().expected); }

// The five flags are positional and all bool, so reordering the struct's fields would still
// compile and silently change the rows. Rows three and four differ only in the fourth flag: true
// gives Roll, false gives Hidden. The last two differ only in the fifth: true gives EndOfTurn,
// false gives Hidden.
INSTANTIATE_TEST_SUITE_P(
    Rows, RollButton,
    ::testing::Values(RollCase{"BeforeSetUp", {false, false, false, true, true}, Hidden},
                      RollCase{"CubeOfferWaiting", {true, true, false, true, true}, Hidden},
                      RollCase{"LocalMoverBeforeTheDice", {true, false, false, true, false}, Roll},
                      RollCase{"RemoteMoverBeforeTheDice", {true, false, false, false, false}, Hidden},
                      RollCase{"AllPlayedAndCommitAllowed", {true, false, true, true, true}, EndOfTurn},
                      RollCase{"CheckersStillToMove", {true, false, true, true, false}, Hidden}),
    [](const auto& info) { return std::string(info.param.name); });

struct CubeCase {
  friend void PrintTo(const CubeCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  CubeInputs in;
  ButtonStatus expected;
};

class CubeButton : public ::testing::TestWithParam<CubeCase> {};

TEST_P(CubeButton, IsOfferedOnlyBeforeRollingWhenTheCubeIsMine) {
  EXPECT_EQ(GetCubeStatus(GetParam().in), GetParam().expected);
}

// The first row is the baseline, and most others change one thing in it. The fifth value is the
// owner: -1 and 0 leave the cube Available, 1 does not. With owner 0 a cube at 4 can still be
// offered, but one at 64 cannot. A cube that cannot be offered is Deactivated here, not Hidden.
INSTANTIATE_TEST_SUITE_P(
    Rows, CubeButton,
    ::testing::Values(CubeCase{"CentredBeforeRolling", {false, true, false, 1, -1, 0, 0}, Available},
                      CubeCase{"OwnedByMe", {false, true, false, 4, 0, 0, 0}, Available},
                      CubeCase{"OwnedByTheOpponent", {false, true, false, 2, 1, 0, 0}, Deactivated},
                      CubeCase{"AtSixtyFour", {false, true, false, 64, 0, 0, 0}, Deactivated},
                      CubeCase{"InTheCrawfordGame", {false, true, false, 1, -1, 1, 0}, Deactivated},
                      CubeCase{"AfterRolling", {false, true, true, 1, -1, 0, 0}, Deactivated},
                      CubeCase{"WhileTheTurnWorks", {true, true, false, 1, -1, 0, 0}, Deactivated},
                      CubeCase{"CubeNotInPlay", {false, false, false, 1, -1, 0, 0}, Deactivated}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
