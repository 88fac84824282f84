/*
 * Checks the table's pure decision functions without an app or a window: which action key is
 * allowed in a given state, and what the roll and cube buttons show. The gate cases start from one
 * common open turn, change a few fields and compare the answer for a key. The button cases list
 * their complete inputs row by row.
 */
#include "table/board_gates.h"

#include <gtest/gtest.h>

#include <functional>

#include "table/button_status.h"

namespace {

// A rolled turn of a local human with one die used, nothing in flight.
GateState openTurn() {
  // Fields not set here keep the defaults of GateState. Changing a value here or there shifts the
  // starting point of every gate case.
  GateState s;
  s.controlsAttached = true;
  s.rolled = true;
  s.moverIsHuman = true;
  s.anyDieUsed = true;
  s.undoAvailable = true;
  s.autoRollOn = true;
  s.rollButton = ButtonStatus::Roll;
  s.cubeButton = ButtonStatus::Deactivated;
  return s;
}

// The change is applied to a fresh open turn, so cases cannot influence one another. The key is
// the plain string the table passes when it asks for an action.
struct GateCase {
  const char* name;
  const char* key;
  std::function<void(GateState&)> change;
  bool allowed;
  friend void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }
};

class Gates : public ::testing::TestWithParam<GateCase> {};

TEST_P(Gates, DecideByKey) {
  GateState s = openTurn();
  GetParam().change(s);
  EXPECT_EQ(CheckAllowed(GetParam().key, s), GetParam().allowed);
}

// For cases that test the open turn as it stands, without any change.
auto same = [](GateState&) {};

// A refusal proves something only if the state would otherwise be allowed. The open turn still has
// dice left, so Commit is refused there already; CommitWhileWorking therefore sets allDiceUsed
// first, and working alone causes the refusal. Likewise CommitBeforeTheRoll sets noMoves, so that
// the missing roll is what decides. The two Undo cases with allDiceUsed differ only in
// automaticEnd: with it the turn commits by itself and Undo is refused, without it Undo stays
// allowed.
INSTANTIATE_TEST_SUITE_P(
    Table, Gates,
    ::testing::Values(
        GateCase{"AnyKeyWithoutControls", "Rolling", [](GateState& s) { s.controlsAttached = false; }, false},
        GateCase{"AnyKeyWhileTheRelayIsNotReady", "onPointClicked", [](GateState& s) { s.relayReady = false; }, false},
        GateCase{"UnknownKey", "Jump", same, false}, GateCase{"AutorollOnTheRollButton", "Autoroll", same, true},
        GateCase{"AutorollSwitchOff", "Autoroll", [](GateState& s) { s.autoRollOn = false; }, false},
        GateCase{"AutorollNotOnTheRollButton", "Autoroll", [](GateState& s) { s.rollButton = ButtonStatus::Hidden; },
                 false},
        GateCase{"AutorollWhileTheCubeMayBeOffered", "Autoroll",
                 [](GateState& s) { s.cubeEnabled = true, s.cubeButton = ButtonStatus::Available; }, false},
        GateCase{"AutorollWithTheCubeDeactivated", "Autoroll", [](GateState& s) { s.cubeEnabled = true; }, true},
        GateCase{"RollingOnTheRollButton", "Rolling", same, true},
        GateCase{"RollingWhilePending", "Rolling", [](GateState& s) { s.pending = true; }, false},
        GateCase{"CommitAllDiceUsedAndLanded", "Commit", [](GateState& s) { s.allDiceUsed = true; }, true},
        GateCase{"CommitWhileACheckerFlies", "Commit",
                 [](GateState& s) { s.allDiceUsed = true, s.chip = ChipStatus::Moving; }, false},
        GateCase{"CommitWithoutLegalMoves", "Commit", [](GateState& s) { s.noMoves = true; }, true},
        GateCase{"CommitWithDiceLeft", "Commit", same, false},
        GateCase{"CommitBeforeTheRoll", "Commit", [](GateState& s) { s.rolled = false, s.noMoves = true; }, false},
        GateCase{"CommitWhileWorking", "Commit", [](GateState& s) { s.allDiceUsed = true, s.working = true; }, false},
        GateCase{"TapOnARolledTurn", "onPointClicked", same, true},
        GateCase{"TapWithAllDiceUsed", "onPointClicked", [](GateState& s) { s.allDiceUsed = true; }, false},
        GateCase{"TapForTheComputer", "onPointClicked", [](GateState& s) { s.moverIsHuman = false; }, false},
        GateCase{"TapWhilePending", "onPointClicked", [](GateState& s) { s.pending = true; }, false},
        GateCase{"TapWhileWorking", "onPointClicked", [](GateState& s) { s.working = true; }, false},
        GateCase{"TapBeforeTheRoll", "onPointClicked", [](GateState& s) { s.rolled = false; }, false},
        GateCase{"CommitWhilePending", "Commit", [](GateState& s) { s.allDiceUsed = true, s.pending = true; }, false},
        GateCase{"UndoWhileWorking", "Undo", [](GateState& s) { s.working = true; }, false},
        GateCase{"UndoWhilePending", "Undo", [](GateState& s) { s.pending = true; }, false},
        GateCase{"UndoBeforeTheRoll", "Undo", [](GateState& s) { s.rolled = false; }, false},
        GateCase{"UndoAfterAMove", "Undo", same, true},
        GateCase{"UndoWithNoDieUsed", "Undo", [](GateState& s) { s.anyDieUsed = false; }, false},
        GateCase{"UndoWithoutAnEntry", "Undo", [](GateState& s) { s.undoAvailable = false; }, false},
        GateCase{"UndoForTheComputer", "Undo", [](GateState& s) { s.moverIsComputer = true; }, false},
        GateCase{"UndoWhenTheAutomaticEndCommits", "Undo",
                 [](GateState& s) { s.automaticEnd = true, s.allDiceUsed = true; }, false},
        GateCase{"UndoWithAllDiceUsedAndNoAutomaticEnd", "Undo", [](GateState& s) { s.allDiceUsed = true; }, true},
        GateCase{"UndoWhileACheckerFlies", "Undo", [](GateState& s) { s.chip = ChipStatus::Started; }, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct RollCase {
  const char* name;
  // Filled by position, so reordering the fields of RollButtonInputs would silently change the
  // meaning of the rows.
  RollButtonInputs in;
  ButtonStatus expected;
};

// Neighbouring rows differ in few inputs, so each shows what decides. CommitPossible and
// MovingCheckers differ only in the last one, which turns EndOfTurn into Hidden. A waiting offer
// hides the button even though the local player is on move.
TEST(ButtonStatusRoll, FollowsTheTurn) {
  const RollCase cases[] = {
      {"BeforeSetUp", {false, false, false, true, false}, ButtonStatus::Hidden},
      {"OfferWaiting", {true, true, false, true, false}, ButtonStatus::Hidden},
      {"LocalMoverBeforeTheRoll", {true, false, false, true, false}, ButtonStatus::Roll},
      {"OpponentBeforeTheRoll", {true, false, false, false, false}, ButtonStatus::Hidden},
      {"CommitPossible", {true, false, true, true, true}, ButtonStatus::EndOfTurn},
      {"MovingCheckers", {true, false, true, true, false}, ButtonStatus::Hidden},
  };
  // The row's name is printed with a failure, and the loop goes on to the remaining rows.
  for (const RollCase& c : cases) EXPECT_EQ(GetRollButtonStatus(c.in), c.expected) << c.name;
}

struct CubeCase {
  const char* name;
  // Also filled by position. The fourth value is the cube's multiplier and the fifth its owner,
  // with -1 for a centred cube. The sixth is the Crawford state: 1 during that game, 2 after it.
  CubeInputs in;
  ButtonStatus expected;
};

// The local player is 0 in each row, so owner 0 may double and owner 1 blocks it. A cube at 64 is
// refused even to its owner, because it cannot be turned further. Crawford state 1 blocks a
// centred cube, while state 2 allows it again, and an owned cube as well.
TEST(ButtonStatusCube, AvailableOnlyWhenTheLocalPlayerMayOffer) {
  const CubeCase cases[] = {
      {"Centred", {false, true, false, 1, -1, 0, 0}, ButtonStatus::Available},
      {"OwnedByMe", {false, true, false, 2, 0, 0, 0}, ButtonStatus::Available},
      {"OwnedByTheOpponent", {false, true, false, 2, 1, 0, 0}, ButtonStatus::Deactivated},
      {"CrawfordGame", {false, true, false, 1, -1, 1, 0}, ButtonStatus::Deactivated},
      {"AfterTheCrawfordGame", {false, true, false, 1, -1, 2, 0}, ButtonStatus::Available},
      {"OwnedByMeAfterTheCrawfordGame", {false, true, false, 4, 0, 2, 0}, ButtonStatus::Available},
      {"NotInPlay", {false, false, false, 1, -1, 0, 0}, ButtonStatus::Deactivated},
      {"DiceRolled", {false, true, true, 1, -1, 0, 0}, ButtonStatus::Deactivated},
      {"AtSixtyFour", {false, true, false, 64, 0, 0, 0}, ButtonStatus::Deactivated},
      {"TurnWorking", {true, true, false, 1, -1, 0, 0}, ButtonStatus::Deactivated},
  };
  for (const CubeCase& c : cases) EXPECT_EQ(GetCubeStatus(c.in), c.expected) << c.name;
}

}  // namespace
